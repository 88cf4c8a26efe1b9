#pragma once
// The one scene loader: every scene change a screen asks for goes through LoadScene, which covers
// the screen with the fade overlay, waits two seconds of game time and loads the scene in single
// mode. After every single-mode load (also the direct ones that bypass the loader) the overlay
// is hidden again on a later frame, once the new scene has run its first frame. Additive loads
// leave the overlay alone.
#include <string>

#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

namespace brine {

class SceneManagement : public bc::Behaviour {
 public:
  static inline bc::Ref<SceneManagement> instance;

  // The full-screen overlay; it must lie under the loader's own object so it survives loads.
  bc::Ref<bc::Image> fadeImage;
  bc::Ref<bc::Animator> anim;  // carried; the loader does not drive it
  // The scene that was active when the latest LoadScene began.
  std::string lastState;

  // Returns at once; the named scene replaces the current one about 2 s of game time later.
  void LoadScene(const std::string& sceneName);
  // The routine behind LoadScene; the store's back button starts it directly.
  bc::Routine StartLoadScene(std::string sceneName);
  // Scene-loaded handler: a single-mode load starts LoadedScene, an additive one does nothing.
  void OnOpenScene(bc::Scene& scene, bc::LoadSceneMode mode);
  // Hides the overlay on a frame after the new scene's first.
  bc::Routine LoadedScene();

  // Whether the overlay is shown now.
  bool isCovering() const;

  void awake() override;
  void onDisable() override;

 private:
  void showOverlay(bool shown);
  bool listening_ = false;  // OnOpenScene hears loads from awake until the first disable
};

}  // namespace brine
