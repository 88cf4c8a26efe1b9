// The input field keeps whole UTF-8 characters within its limits and wipes a password it drops.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bc {
namespace {

// Members are built in order of declaration: the engine has to come first so that it exists when
// the initializer of `field` creates the object.
struct Field {
  Engine engine;
  InputField* field = GameObject::create("field")->addComponent<InputField>();
  // A byte limit of 0 means no byte limit: the first case below keeps three two-byte characters,
  // six bytes, with bytes at 0.
  Field(int characters, int bytes = 0, InputContent content = InputContent::Standard) {
    field->characterLimit = characters;
    field->byteLimit = bytes;
    field->contentType = content;
    field->setFocused(true);
  }
};

TEST(InputField, LimitsCountCharactersAndNeverSplitOne) {
  const std::string fish = "\xF0\x9F\x90\x9F";  // one four-byte character
  struct Case {
    const char* name;
    int characters, bytes;
    std::string typed, kept;
  };
  // In the byte-limit case "ab" and one fish take 2 + 4 = 6 bytes and just fit; a second fish
  // would make 10, so it is dropped whole.
  const Case cases[] = {
      {"characters, not bytes", 3, 0, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"a wide character at the limit", 2, 0, "a" + fish + "b", "a" + fish},
      {"a byte limit stops before a character that would cross it", 10, 6, "ab" + fish + fish, "ab" + fish},
      {"plain text", 4, 0, "harbour", "harb"},
  };
  for (const Case& c : cases) {
    // Typing and setText each get a fresh field, so both paths must apply the limits from an empty
    // text.
    Field typed(c.characters, c.bytes);
    typed.field->typeText(c.typed);
    EXPECT_EQ(typed.field->text(), c.kept) << c.name;
    Field set(c.characters, c.bytes);
    set.field->setText(c.typed);
    EXPECT_EQ(set.field->text(), c.kept) << c.name << " (setText)";
  }
}

TEST(InputField, ALineBreakEndsEditingAndASpaceNeverEntersAnEmail) {
  Field f(64, 0, InputContent::Email);
  std::string ended;
  f.field->onEndEdit.push_back([&ended](const std::string& text) { ended = text; });
  // The space is skipped and typing goes on; the line break drops the focus, so "more" is not
  // taken in.
  f.field->typeText("sam @example.com\nmore");
  EXPECT_EQ(f.field->text(), "sam@example.com");
  EXPECT_FALSE(f.field->focused());
  EXPECT_EQ(ended, "sam@example.com");
}

TEST(InputField, AClearedPasswordLeavesNothingInItsBuffer) {
  Field f(1024, 1024, InputContent::Password);
  const std::string secret = "correct-horse-battery-staple";
  f.field->typeText(secret);
  // Points into the field's own storage, and is read again after the text has shrunk. That works
  // only while the field keeps the same allocation, so nothing that could make the text grow may
  // come in between.
  const char* buffer = f.field->text().data();
  f.field->backspace();
  // The removed character's byte is overwritten, not just left past the end.
  EXPECT_EQ(buffer[secret.size() - 1], '\0');
  f.field->setText("");
  // The explicit length makes this compare all 28 bytes; built from the bare pointer, the string
  // would end at the first zero.
  EXPECT_EQ(std::string(buffer, secret.size()), std::string(secret.size(), '\0'));
}

}  // namespace
}  // namespace bc
