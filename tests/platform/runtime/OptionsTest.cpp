// The option table and the texts made from it: what the binary prints for --help, --help-man and
// --version must tell the same story.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/Options.h"

namespace bc {
namespace {

// The roff spelling of an option name: every '-' escaped.
std::string roffName(const std::string& name) {
  std::string out;
  for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// Runs the binary through the shell and gathers its standard output until the pipe ends, leaving
// the wait status from pclose in `status`. With BC_TEST_BINARY unset it returns an empty string
// and does not touch `status`, so the caller checks the variable first.
std::string runBinary(const std::string& args, int& status) {
  const char* binary = std::getenv("BC_TEST_BINARY");
  if (!binary) return {};
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((std::string(binary) + " " + args).c_str(), "r"), pclose);
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) output.append(buffer.data(), n);
  // The exit status comes from pclose, so the close is done by hand. release() leaves the smart
  // pointer null, which keeps its deleter from closing the same pipe a second time.
  status = pclose(pipe.release());
  return output;
}

TEST(Options, TheBinarysHelpManPageAndVersionAgree) {
  if (!std::getenv("BC_TEST_BINARY")) GTEST_SKIP() << "BC_TEST_BINARY names no binary";
  int status = -1;
  const std::string help = runBinary("--help", status);
  ASSERT_EQ(status, 0);
  const std::string man = runBinary("--help-man", status);
  ASSERT_EQ(status, 0);
  const std::string version = runBinary("--version", status);
  ASSERT_EQ(status, 0);

  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(optionTable().empty());
  for (const OptionInfo& o : optionTable()) {
    SCOPED_TRACE(o.name);
    // An option without a value must carry an empty string, not null, because its first character
    // is read here.
    EXPECT_NE(help.find(std::string("  ") + o.name + (o.value[0] ? std::string(" ") + o.value : "")), std::string::npos);
    EXPECT_NE(help.find(o.help), std::string::npos);
    EXPECT_NE(man.find(".B " + roffName(o.name)), std::string::npos);
  }
  // One line of help for each option, and one man page entry.
  std::size_t helpLines = 0, manEntries = 0;
  // Any line indented by two spaces counts as an option, so help text wrapped onto an indented
  // second line would break the equality below.
  for (std::size_t at = help.find("\n  "); at != std::string::npos; at = help.find("\n  ", at + 1)) ++helpLines;
  for (std::size_t at = man.find(".TP\n.B \\-\\-"); at != std::string::npos; at = man.find(".TP\n.B \\-\\-", at + 1)) ++manEntries;
  EXPECT_EQ(helpLines, optionTable().size());
  EXPECT_EQ(manEntries, optionTable().size());

  EXPECT_EQ(version, buildLine() + "\n");
  EXPECT_NE(man.find(".TH BRINECAST 6 \"\" \"Brinecast " + roffName(buildVersion()) + "\""), std::string::npos);
  EXPECT_STRNE(buildId(), "");
}

TEST(Options, NewSwitchesAndTheirMistakes) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // part of the message, empty when the line is fine
  };
  // Size 8 lies under the lower bound of 16. The row with 64 alone fails because the switch takes
  // two values, a size and a file.
  const Case cases[] = {
      {{"--version"}, ""},
      {{"--help-man"}, ""},
      {{"--write-icon", "64", "icon.png"}, ""},
      {{"--write-icon", "8", "icon.png"}, "--write-icon needs a size from 16 to 1024"},
      {{"--write-icon", "64"}, "--write-icon needs a value"},
      {{"--size", "800x600"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ParseResult r = parseOptions(c.args);
    if (c.error.empty()) EXPECT_EQ(r.error, "");
    else EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
  EXPECT_TRUE(parseOptions({"--size", "800x600"}).options.sizeGiven);
  // sizeGiven tells a size asked for on the command line from the default one.
  EXPECT_FALSE(parseOptions({}).options.sizeGiven);
  const Options icon = parseOptions({"--write-icon", "64", "icon.png"}).options;
  EXPECT_EQ(icon.iconSize, 64);
  EXPECT_EQ(icon.iconFile, "icon.png");
}

}  // namespace
}  // namespace bc
