#include "shell/ShareFile.h"

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "shell/GameServices.h"

namespace brine {

void ShareFile::awake() { appString = services().settings.shareText; }

std::string ShareFile::picturePath() const {
  if (!pictureFolder.empty()) return pictureFolder + kFileName;
  bc::Runtime* runtime = bc::Runtime::current();
  return (runtime ? runtime->dataDir() : std::string(".")) + kFileName;
}

void ShareFile::Share() { startRoutine(TakeScreenShot(), "TakeScreenShot"); }

bc::Routine ShareFile::TakeScreenShot() {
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
  if (const auto& share = services().share)
    share->share(appString, path);
  else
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
