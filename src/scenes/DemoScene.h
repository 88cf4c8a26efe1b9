#pragma once
namespace bc {
class Scene;
}
namespace brine {
// A small scene with a camera, a light, a spinning cube, a button and a slider: the engine's own
// check that drawing, input and scripts work.
void buildDemoScene(bc::Scene& scene);
}  // namespace brine
