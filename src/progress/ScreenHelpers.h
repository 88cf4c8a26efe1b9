#pragma once
// Small null-safe steps the progress screens repeat: reaching a widget by child position,
// showing and hiding, setting a label or a picture, the click sound and the faded scene load.
// Scene data can leave a slot empty; each step then does nothing.
#include <string>
#include <string_view>

#include "data/Enums.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

namespace brine::screen {

bc::GameObject* child(bc::GameObject* parent, int index);
inline bc::GameObject* child(const bc::Ref<bc::GameObject>& parent, int index) { return child(parent.get(), index); }

void setShown(bc::GameObject* object, bool shown);
inline void setShown(const bc::Ref<bc::GameObject>& object, bool shown) { setShown(object.get(), shown); }
bool isShown(const bc::Ref<bc::GameObject>& object);

// The first label on the object or below it.
void setLabel(bc::GameObject* object, std::string_view text);
void setLabel(const bc::Ref<bc::Text>& label, std::string_view text);
// The image on the object; a missing picture (null) leaves the image empty and clear.
void setPicture(bc::GameObject* object, const bc::TexturePtr& picture);
void setPicture(const bc::Ref<bc::Image>& image, const bc::TexturePtr& picture);
// A picture from the resources; null (and one log line) when the path is missing.
bc::TexturePtr picture(std::string_view path);

// Picture paths: the enumeration value plus one ("FishingRod/1" for OLD_FISHING_ROD).
std::string rodPicturePath(FishingRod rod);
std::string baitPicturePath(BiatType bait);
std::string fishLogoPath(FishType fish);
std::string fishTitlePath(FishType fish);

// The button click of the audio controller, when there is one.
void clickSound();
// Asks the scene loader for a faded load; without a loader the request is logged and dropped.
void loadScene(const std::string& sceneName);

}  // namespace brine::screen
