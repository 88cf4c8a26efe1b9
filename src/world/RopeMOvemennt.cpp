/*
 * Resolves the Cable once at start, then in each late update copies the end objects' positions
 * into its curves and only then refills the mesh, so the mesh is built from this frame's ends. Two
 * flags keep each problem to one log line. Developer keys are read last, so a slack they change
 * shows in the next frame's mesh.
 */
#include "world/RopeMOvemennt.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "world/Cable.h"

namespace brine {

void RopeMOvemennt::start() {
  cable = rope ? rope->getComponent<Cable>() : nullptr;
  if (!cable) {
    bc::logLine("RopeMOvemennt: " + gameObject().path() + " has no rope with a Cable; its line stays as it is");
    // Counts the missing Cable as reported, or lateUpdate would also log that it is gone.
    reportedNoCable_ = true;
  }
}

void RopeMOvemennt::lateUpdate() {
  if (cable) {
    followEnds();
    cable->GenerateMesh();
  } else if (!reportedNoCable_) {
    bc::logLine("RopeMOvemennt: the Cable of " + gameObject().path() + " is gone; its line stays as it is");
    reportedNoCable_ = true;
  }
  if (developerKeys) readKeys();
}

// Uses cable without a check, so call it only while there is one.
void RopeMOvemennt::followEnds() {
  std::vector<bc::CableCurve>& curves = cable->cables;
  if ((lStart.size() > curves.size() || lEnd.size() > curves.size()) && !reportedExtraEnds_) {
    bc::logLine("RopeMOvemennt: " + gameObject().path() + " has more end objects than its Cable has curves (" +
                std::to_string(curves.size()) + "); the extra ones are ignored");
    reportedExtraEnds_ = true;
  }
  // The shorter list bounds each loop, and an entry without an object leaves that end of its curve
  // where it was.
  for (std::size_t k = 0; k < lStart.size() && k < curves.size(); ++k)
    if (bc::GameObject* o = lStart[k].get()) curves[k].setStart(o->transform().position());
  for (std::size_t k = 0; k < lEnd.size() && k < curves.size(); ++k)
    if (bc::GameObject* o = lEnd[k].get()) curves[k].setEnd(o->transform().position());
}

void RopeMOvemennt::readKeys() {
  const bc::Input& in = bc::input();
  bc::Transform& t = transform();
  // The forward vector is applied in the object's own frame, so a turned object moves along its
  // forward axis turned once more.
  if (in.key(bc::Key::Left)) t.translate(t.forward());
  if (in.key(bc::Key::Right)) t.translate(-t.forward());
  if (in.key(bc::Key::Up)) t.translate(glm::vec3(1.0f, 0.0f, 0.0f));
  if (in.key(bc::Key::Down)) t.translate(glm::vec3(-1.0f, 0.0f, 0.0f));

  // Moving the object works without a Cable; the slack keys need a first curve.
  if (!cable || cable->cables.empty()) return;
  bc::CableCurve& first = cable->cables[0];
  if (in.key(bc::Key::LeftControl)) first.setSlack(first.slack() - kSlackStep);
  if (in.key(bc::Key::C)) first.setSlack(first.slack() + kSlackStep);
}

}  // namespace brine
