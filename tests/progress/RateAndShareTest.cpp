// The rating panel, the feedback mail and sharing a screenshot.
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "ProgressWorld.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/FakeShareClient.h"
#include "platform/services/FakeUrlOpener.h"
#include "shell/RateApp.h"
#include "shell/ShareFile.h"

namespace brine::progresstest {
namespace {

// Assembles the rating panel by hand, without a scene, and wires up the members RateApp works
// with. The world is the first member, so it is built before the objects placed in its engine and
// destroyed after the other members.
struct RatingPanel {
  ProgressWorld world;
  // Shared with the services, so the test can read which addresses were opened and can make
  // opening fail.
  std::shared_ptr<bc::FakeUrlOpener> opener = std::make_shared<bc::FakeUrlOpener>();
  RateApp* rate = nullptr;
  // Stars are told apart by which of these two textures they hold, not by pixels, so the textures
  // may stay blank but must be separate objects.
  bc::TexturePtr gold = std::make_shared<bc::Texture>(2, 2), black = std::make_shared<bc::Texture>(2, 2);

  RatingPanel() {
    // Must wait until the world member exists, because its constructor resets the services to
    // their defaults.
    services().urlOpener = opener;
    services().settings.feedbackRecipient = "feedback@brinecast.example";
    bc::GameObject* panel = bc::GameObject::create("ratePanel", world.engine.persistentScene());
    rate = panel->addComponent<RateApp>();
    rate->ratePanel = panel;
    rate->goldenstarSprite = gold;
    rate->blacksprite = black;
    // RateStarOnclick takes a star count from 1, while ratebuttons is indexed from 0. All stars
    // start black, so goldStars starts at 0.
    for (int i = 0; i < 5; ++i) {
      bc::GameObject* star = bc::GameObject::create("Star" + std::to_string(i + 1), panel);
      auto* button = star->addComponent<bc::Button>();
      auto* image = star->addComponent<bc::Image>();
      image->sprite = black;
      button->targetGraphic = image;
      rate->ratebuttons.emplace_back(button);
    }
    bc::GameObject* form = bc::GameObject::create("sendMailPanel", panel);
    rate->sendMailPanel = form;
    rate->inputfieldMail = bc::GameObject::create("inputfieldMail", form)->addComponent<bc::InputField>();
    rate->mailStatus = bc::GameObject::create("mailStatus", form)->addComponent<bc::Text>();
    // Starts closed, so a test that finds the form open knows the rating opened it.
    form->setActive(false);
  }
  int goldStars() const {
    int n = 0;
    for (const auto& star : rate->ratebuttons) n += star->targetGraphic->sprite == gold ? 1 : 0;
    return n;
  }
};

// Each half has its own scope so that the first world is shut down before the second is built;
// both use the same global services and preferences.
TEST(RatingPanel, ThreeStarsOpenTheFormFourTheStorePage) {
  {
    RatingPanel p;
    p.rate->RateStarOnclick(3);
    EXPECT_EQ(p.goldStars(), 3);
    // The form follows the click after a delay. It must still be closed after 18 frames and open
    // after 36, so the delay has to end between 0.3 and 0.6 seconds.
    p.world.seconds(0.3f);
    EXPECT_FALSE(shown(p.rate->sendMailPanel.get()));
    p.world.seconds(0.3f);
    EXPECT_TRUE(shown(p.rate->sendMailPanel.get()));
    EXPECT_TRUE(bc::Log::contains("mail"));
    EXPECT_TRUE(p.opener->opened().empty());
    // A lower star later lights nothing off.
    p.rate->RateStarOnclick(1);
    EXPECT_EQ(p.goldStars(), 3);
  }
  {
    RatingPanel p;
    services().settings.storeLink = "market://details?id=com.brinecast.other";  // the page is a setting
    p.rate->RateStarOnclick(4);
    EXPECT_EQ(p.goldStars(), 4);
    p.world.seconds(0.6f);
    // An assertion rather than an expectation, since the next line reads the first entry.
    ASSERT_EQ(p.opener->opened().size(), 1u);
    EXPECT_EQ(p.opener->opened()[0], "market://details?id=com.brinecast.other");
    EXPECT_FALSE(shown(p.rate->ratePanel.get()));
    // Closing the panel also turns the stars black again, so the next rating starts from nothing.
    EXPECT_EQ(p.goldStars(), 0);
    EXPECT_FALSE(shown(p.rate->sendMailPanel.get()));
  }
}

TEST(RatingPanel, FeedbackReachesTheMailAppEncoded) {
  struct Row {
    const char* typed;
    const char* body;  // as it must appear after "&body="
  };
  // Letters, digits and - _ . ~ stay as they are, and other characters become one %XX for each
  // UTF-8 byte: è turns into %C3%A8, and the fish, four bytes long, into four groups. Empty text
  // is still sent, with an empty body.
  const Row rows[] = {
      {"", ""},
      {"Great game, more fish", "Great%20game%2C%20more%20fish"},
      {"Très bien 🐟", "Tr%C3%A8s%20bien%20%F0%9F%90%9F"},
      // Typed separators cannot add fields or cut the address short.
      {"ok&cc=them@else.example?bcc=x#end", "ok%26cc%3Dthem%40else.example%3Fbcc%3Dx%23end"},
      {"a-b_c.d~e", "a-b_c.d~e"},
  };
  for (const Row& row : rows) {
    RatingPanel p;
    p.rate->RateStarOnclick(2);
    // Lets the delay after the rating pass, so the form is open before anything is typed.
    p.world.seconds(0.6f);
    p.rate->inputfieldMail->setText(row.typed);
    p.rate->SendButtonOnclick();
    ASSERT_EQ(p.opener->opened().size(), 1u) << row.typed;
    // The subject is encoded as well, with spaces as %20 and not as plus signs.
    EXPECT_EQ(p.opener->opened()[0],
              std::string("mailto:feedback@brinecast.example?subject=FeedBack%20Of%20Brinecast&body=") + row.body);
    EXPECT_EQ(p.rate->inputfieldMail->text(), "");
    EXPECT_FALSE(shown(p.rate->sendMailPanel.get()));
    EXPECT_FALSE(shown(p.rate->ratePanel.get()));
    EXPECT_EQ(p.goldStars(), 0);
  }
}

TEST(RatingPanel, WithNoMailAppTheFormKeepsTheTextAndSaysSo) {
  RatingPanel p;
  p.opener->setSucceeds(false);
  p.rate->RateStarOnclick(2);
  p.world.seconds(0.6f);
  p.rate->inputfieldMail->setText("More sharks please");
  p.rate->SendButtonOnclick();
  // The fake opener records the attempt even when it reports failure, so this counts tries and not
  // successes.
  EXPECT_EQ(p.opener->opened().size(), 1u);
  EXPECT_EQ(p.rate->inputfieldMail->text(), "More sharks please");
  EXPECT_TRUE(shown(p.rate->sendMailPanel.get()));
  EXPECT_TRUE(shown(p.rate->ratePanel.get()));
  EXPECT_EQ(p.rate->mailStatus->text, RateApp::kNoMailApp);
  // The rating stays as given while the form is open, so the player can send again without
  // choosing stars anew.
  EXPECT_EQ(p.goldStars(), 2);
  // Once a mail app takes it, the form goes as usual.
  p.opener->setSucceeds(true);
  p.rate->SendButtonOnclick();
  EXPECT_EQ(p.opener->opened().size(), 2u);
  EXPECT_EQ(p.rate->inputfieldMail->text(), "");
  EXPECT_FALSE(shown(p.rate->ratePanel.get()));
}

// A renderer whose last frame is a plain colour the test picks.
class PaintedRenderer final : public bc::Renderer {
 public:
  glm::u8vec3 colour{0, 0, 0};
  bool readable = true;
  // Runs inside render, which lets a test look at the scene as it stands while a frame is drawn.
  std::function<void()> onRender;
  void render(const bc::RenderFrame&) override {
    if (onRender) onRender();
  }
  // Delivers 8 by 4 pixels of three bytes each, 96 in all, in the current colour. When not
  // readable it returns false and leaves the outputs untouched.
  bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgb) override {
    if (!readable) return false;
    width = 8;
    height = 4;
    rgb.clear();
    for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
    return true;
  }
  bc::RenderStats stats() const override { return {}; }
};

// Asks stb_image for three channels whatever the file holds, and copies the pixel before freeing
// the data. A file that cannot be loaded gives black, so tests should paint in some other colour.
glm::u8vec3 firstPixel(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!data) return {0, 0, 0};
  glm::u8vec3 p{data[0], data[1], data[2]};
  stbi_image_free(data);
  return p;
}

TEST(Sharing, EachShareOverwritesTheOneFileAndSharesItOnce) {
  ProgressWorld world;
  PaintedRenderer renderer;
  // Declared after the world and the renderer it points to, so it is destroyed before them.
  bc::RenderSystem render(world.engine, &renderer, &world.ui);
  auto sheet = std::make_shared<bc::FakeShareClient>();
  services().share = sheet;
  services().settings.shareText = "Brinecast https://store.example/store/apps/details?id=com.brinecast.game";
  // The process id keeps test programs running at the same time out of each other's folders.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brinecast-share-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  bc::GameObject* holder = bc::GameObject::create("Share", world.engine.persistentScene());
  auto* button = holder->addComponent<bc::Button>();
  ShareFile* share = bindShareButton(button);
  ASSERT_NE(share, nullptr);
  // Set before the first click so the picture lands in the test's folder.
  share->pictureFolder = folder.string();
  const std::string path = (folder / "MyImage.png").string();

  renderer.colour = {200, 30, 30};
  button->click();
  // The click alone does not finish the share; one frame has to run before the picture and the
  // share exist. The colour may change only after that.
  world.frames(1);
  renderer.colour = {20, 40, 220};
  button->click();
  world.frames(1);

  ASSERT_EQ(sheet->shares().size(), 2u);
  for (const auto& shared : sheet->shares()) {
    EXPECT_EQ(shared.text, "Brinecast https://store.example/store/apps/details?id=com.brinecast.game");
    EXPECT_EQ(shared.imagePath, path);
  }
  // Shows that the second picture replaced the first. PNG is lossless, so the colour can be
  // compared exactly.
  EXPECT_EQ(firstPixel(path), glm::u8vec3(20, 40, 220));
  EXPECT_EQ(share->myImage.width, 8);
  EXPECT_TRUE(bc::Log::contains("File Path:  " + path));

  // A screen that cannot be read still shares the text, without a picture.
  renderer.readable = false;
  button->click();
  world.frames(1);
  ASSERT_EQ(sheet->shares().size(), 3u);
  EXPECT_EQ(sheet->shares().back().imagePath, "");
  std::filesystem::remove_all(folder);
}

// The note a share leaves on screen is not in the next share's picture.
TEST(Sharing, ASecondShareLeavesTheFirstOnesNoteOutOfThePicture) {
  ProgressWorld world;
  PaintedRenderer renderer;
  bc::RenderSystem render(world.engine, &renderer, &world.ui);
  services().share = std::make_shared<bc::FakeShareClient>();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brinecast-note-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  bc::GameObject* holder = bc::GameObject::create("Share", world.engine.persistentScene());
  auto* button = holder->addComponent<bc::Button>();
  ShareFile* share = bindShareButton(button);
  share->pictureFolder = folder.string();

  bool noteDrawn = false;
  renderer.onRender = [&] {
    noteDrawn = false;
    // Looks at the whole parent chain, so a note under a hidden parent counts as not drawn. The
    // flag is cleared at the start of each render and therefore describes the latest frame alone.
    world.engine.forEachObject([&](bc::GameObject& o) { noteDrawn = noteDrawn || (o.name() == "ShareNote" && o.activeInHierarchy()); });
  };
  button->click();
  // Half a second later the first note must still be up, otherwise the second share would have
  // nothing to leave out.
  world.frames(30);
  ASSERT_TRUE(noteDrawn);  // the first share's note is up
  button->click();
  world.frames(1);
  const auto& lines = bc::Log::lines();
  // Two path lines show that the second share got as far as its picture, so the missing note below
  // is not just a share that never ran.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("File Path:  "); }), 2);
  EXPECT_FALSE(noteDrawn);  // the frame the second share read
  world.frames(1);
  EXPECT_TRUE(noteDrawn);  // and a fresh note for it
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brine::progresstest
