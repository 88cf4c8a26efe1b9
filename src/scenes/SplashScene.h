#pragma once
// The first scene: the splash screen and the process-wide singletons (level controller, scene
// loader, audio, adverts, remote tuning), which survive every later scene change.
#include <glm/glm.hpp>

namespace bc {
class GameObject;
class Scene;
}  // namespace bc

namespace brine {

void buildSplashScene(bc::Scene& scene);

// The persistent singletons on their own, for scenes started directly in development runs.
// A copy made while the first ones live removes itself.
void buildShellSingletons();

// A full-screen sky-and-sea backdrop (the shell's screens share it); `horizon` is the sea line
// as a fraction of the height from the top. It shows until the live world (ShellWorld) behind
// it is drawn, then fades out.
bc::GameObject* seaBackdrop(bc::GameObject* parent, float horizon = 0.56f);
// The sun (its anchor x along the top and its height in reference pixels) and a boat on the
// horizon at `boatAt` of the width, over the backdrop.
void seaScenery(bc::GameObject* parent, float horizon, glm::vec2 sun, float boatAt = 0.2f);

}  // namespace brine
