/*
 * Gives the progress screens one tolerant layer over widgets, resources, sound and scene loading.
 * Lookups that fail return null and the setters accept null, so calls can be chained without
 * checks between them. The Ref and raw pointer forms lead to the same behaviour.
 */
#include "progress/ScreenHelpers.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "shell/AudioController.h"
#include "shell/SceneManagement.h"

namespace brine::screen {

bc::GameObject* child(bc::GameObject* parent, int index) {
  // Accepting a null parent lets nested calls pass a failed lookup outward: one missing level
  // makes the whole chain null.
  if (!parent || index < 0 || index >= parent->childCount()) return nullptr;
  return parent->child(index);
}

void setShown(bc::GameObject* object, bool shown) {
  // Calls setActive only on a real change, so repeating the current state does nothing to the
  // object.
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

bool isShown(const bc::Ref<bc::GameObject>& object) { return object && object->activeSelf(); }

void setLabel(bc::GameObject* object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->getComponentInChildren<bc::Text>(true)) label->text = text;
}

void setLabel(const bc::Ref<bc::Text>& label, std::string_view text) {
  if (label) label->text = text;
}

namespace {
// Without its picture an image draws nothing, rather than a blank box.
void showPicture(bc::Image& image, const bc::TexturePtr& picture) {
  // Alpha is set both ways, so an image cleared by a missing picture becomes visible again with
  // the next valid one. Any other alpha the image had is overwritten, while its red, green and
  // blue stay.
  image.sprite = picture;
  image.color.a = picture ? 1.0f : 0.0f;
}
}  // namespace

void setPicture(bc::GameObject* object, const bc::TexturePtr& picture) {
  if (!object) return;
  if (auto* image = object->getComponent<bc::Image>()) showPicture(*image, picture);
}

void setPicture(const bc::Ref<bc::Image>& image, const bc::TexturePtr& picture) {
  if (image) showPicture(*image, picture);
}

bc::TexturePtr picture(std::string_view path) { return bc::Resources::load<bc::Texture>(path); }

// The folder names, spelling included, are part of the resource path and must match the content.
std::string rodPicturePath(FishingRod rod) { return "FishingRod/" + std::to_string(resourceNumber(rod)); }
std::string baitPicturePath(BiatType bait) { return "Biat/" + std::to_string(resourceNumber(bait)); }
std::string fishLogoPath(FishType fish) { return "FishObjectiveLogo/" + std::to_string(resourceNumber(fish)); }
std::string fishTitlePath(FishType fish) { return "FishTitleObjective/" + std::to_string(resourceNumber(fish)); }

void clickSound() {
  if (AudioController* audio = AudioController::instance.get()) audio->ButtonClickSound();
}

void loadScene(const std::string& sceneName) {
  if (SceneManagement* loader = SceneManagement::instance.get()) {
    loader->LoadScene(sceneName);
    return;
  }
  bc::logLine("There is no scene loader; " + sceneName + " is not opened");
}

}  // namespace brine::screen
