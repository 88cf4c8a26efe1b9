#include "shell/ShareFile.h"

#include <algorithm>

#include "content/UiBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "shell/GameServices.h"

namespace brine {
namespace {

// A short line at the top of the screen saying the picture went to the share sheet: on a
// desktop the sheet is the clipboard and a picture viewer, which the game itself does not show.
class ShareNote : public bc::Behaviour {
 public:
  static inline bc::Ref<ShareNote> instance;
  static constexpr float kSeconds = 2.5f;
  bc::Ref<bc::Image> back;
  bc::Ref<bc::Text> line;

  void awake() override {
    if (ShareNote* earlier = instance.get(); earlier && earlier != this) bc::destroy(&earlier->gameObject());
    instance = this;
  }
  void update() override {
    left_ -= bc::Time::unscaledDeltaTime();
    const float fade = std::clamp(left_ / 0.4f, 0.0f, 1.0f);
    if (back) back->color.a = 0.8f * fade;
    if (line) line->color.a = fade;
    if (left_ <= 0.0f) bc::destroy(&gameObject());
  }

 private:
  float left_ = kSeconds;
};

void showShareNote() {
  bc::Engine* engine = bc::Engine::current();
  if (!engine) return;
  engine->beginBuild();
  bc::GameObject* root = ui::canvas("ShareNote", 850);
  bc::Image* back = ui::image(root, "Back", {0.0f, 0.0f, 0.0f, 0.8f}, {0.5f, 0.0f}, {0, 48}, {560, 56}, 28.0f);
  back->raycastTarget = false;
  bc::Text* line = ui::text(&back->gameObject(), "Text", "Screenshot saved and ready to share", {0.5f, 0.5f}, {0, 0}, {530, 44},
                            26.0f);
  auto* note = root->addComponent<ShareNote>();
  note->back = back;
  note->line = line;
  engine->endBuild();
}

}  // namespace

void ShareFile::awake() { appString = services().settings.shareText; }

std::string ShareFile::picturePath() const {
  if (!pictureFolder.empty()) return pictureFolder + kFileName;
  bc::Runtime* runtime = bc::Runtime::current();
  return (runtime ? runtime->dataDir() : std::string(".")) + kFileName;
}

void ShareFile::Share() { startRoutine(TakeScreenShot(), "TakeScreenShot"); }

bc::Routine ShareFile::TakeScreenShot() {
  // An earlier share's note must not be in this picture: hidden now, before this frame is drawn.
  if (ShareNote* note = ShareNote::instance.get()) {
    note->gameObject().setActive(false);
    bc::destroy(&note->gameObject());
  }
  co_await bc::endOfFrame();
  bc::RenderSystem* render = bc::RenderSystem::current();
  ScreenPicture shot;
  if (!render || !render->readLastFrame(shot.width, shot.height, shot.rgb) || shot.width <= 0 || shot.height <= 0 ||
      shot.rgb.size() < static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3) {
    // Headless runs draw nothing to read: the text still goes out, without a picture.
    bc::logLine("ShareFile: the screen cannot be read; sharing the text alone");
    if (const auto& share = services().share) share->share(appString, "");
    co_return;
  }
  myImage = std::move(shot);
  const std::string path = picturePath();
  bc::logLine("File Path:  " + path);
  // The writer replaces an earlier file and logs its own failure.
  if (!bc::writePng(path, myImage.width, myImage.height, myImage.rgb)) co_return;
  if (const auto& share = services().share) {
    share->share(appString, path);
    showShareNote();
  } else
    bc::logLine("ShareFile: there is no share sheet; the picture stays at " + path);
}

ShareFile* bindShareButton(bc::Button* button) {
  if (!button) return nullptr;
  ShareFile* share = button->gameObject().getComponent<ShareFile>();
  if (!share) share = button->gameObject().addComponent<ShareFile>();
  bc::Ref<ShareFile> target = share;
  button->addListener([target] {
    if (ShareFile* s = target.get()) s->Share();
  });
  return share;
}

}  // namespace brine
