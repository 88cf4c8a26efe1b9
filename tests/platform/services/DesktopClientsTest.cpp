#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DesktopReachability.h"
#include "platform/services/DesktopShareClient.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceAddress.h"
#include "platform/services/ServiceTestSupport.h"

namespace bc {
namespace {

class DesktopClientsTest : public testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
};

TEST_F(DesktopClientsTest, SharingOpensThePictureThroughAnEscapedFileUrl) {
  test::TempFolder folder;
  const std::string picture = folder / "My Image é.png";
  test::writeText(picture, "png");
  FakeUrlOpener opener;
  DesktopShareClient share(opener);
  share.share("Brinecast", picture);
  ASSERT_EQ(opener.opened().size(), 1u);
  EXPECT_EQ(opener.opened()[0], "file://" + folder.path() + "/My%20Image%20%C3%A9.png");

  const std::size_t logged = Log::count();
  share.share("Brinecast", folder / "MyImage.png");
  EXPECT_EQ(opener.opened().size(), 1u);
  EXPECT_TRUE(Log::containsSince(logged, "share: the picture " + (folder / "MyImage.png") + " is missing"));
}

// Without the desktop's opener nothing can take an address, and the opener says so instead of
// reporting a success nobody saw.
TEST_F(DesktopClientsTest, WithoutADesktopOpenerOpeningFails) {
  test::TempFolder emptyBin;
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", emptyBin.path().c_str(), 1);
  const std::size_t logged = Log::count();
  EXPECT_FALSE(DesktopUrlOpener().open("mailto:feedback@brinecast.example"));
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(Log::containsSince(logged, "nothing could open mailto:feedback@brinecast.example"));
}

// A feedback mail carries the player's words in its query: a failure logs the address without it.
TEST_F(DesktopClientsTest, AMailLinkThatCannotBeOpenedKeepsThePlayersTextOutOfTheLog) {
  test::TempFolder emptyBin;
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", emptyBin.path().c_str(), 1);
  const std::size_t logged = Log::count();
  EXPECT_FALSE(DesktopUrlOpener().open("mailto:feedback@brinecast.example?subject=Brinecast&body=my%20private%20words"));
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(Log::containsSince(logged, "nothing could open mailto:feedback@brinecast.example ("));
  EXPECT_FALSE(Log::containsSince(logged, "private"));
  EXPECT_FALSE(Log::containsSince(logged, "subject="));
}

TEST_F(DesktopClientsTest, ForcedOfflineWinsOverTheNetwork) { EXPECT_FALSE(DesktopReachability(true).isOnline()); }

TEST(ServiceAddressTest, KindsPathsAndLogForms) {
  struct Case {
    std::string address;
    AddressKind kind;
    std::string path;  // for File addresses
    std::string logged;
  };
  const Case cases[] = {
      {"https://user:secret@config.example/v1/values?key=abc#top", AddressKind::Http, "",
       "https://config.example/v1/values"},
      {"HTTP://127.0.0.1:8080", AddressKind::Http, "", "HTTP://127.0.0.1:8080"},
      {"/srv/remote values.json", AddressKind::File, "/srv/remote values.json", "/srv/remote values.json"},
      {"file:///srv/remote%20values.json", AddressKind::File, "/srv/remote values.json",
       "file:///srv/remote%20values.json"},
      {"file://localhost/srv/a.json", AddressKind::File, "/srv/a.json", "file://localhost/srv/a.json"},
      {"ftp://config.example/values.json", AddressKind::Unsupported, "", "ftp://config.example/values.json"},
      {"", AddressKind::Unsupported, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addressKind(c.address), c.kind) << c.address;
    if (c.kind == AddressKind::File) {
      EXPECT_EQ(filePathOf(c.address), c.path) << c.address;
    }
    EXPECT_EQ(addressForLog(c.address), c.logged) << c.address;
  }
}

}  // namespace
}  // namespace bc
