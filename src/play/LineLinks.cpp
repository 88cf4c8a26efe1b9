/*
 * Small helpers through which play code rewires the fishing line and switches its parts on and
 * off. Each looks up the component it needs on the object it is given and does nothing when the
 * object or the component is absent, so callers can pass references that may be empty.
 */
#include "play/LineLinks.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "world/BasicAI.h"
#include "world/Cable.h"
#include "world/RopeMOvemennt.h"

namespace brine {
namespace {
RopeMOvemennt* movementOf(bc::GameObject* owner) { return owner ? owner->getComponent<RopeMOvemennt>() : nullptr; }

// Grows the list to reach the index: setting entry 3 in a list of one makes it four long, with
// entries 1 and 2 left empty. Negative indexes are ignored.
void setEntry(std::vector<bc::Ref<bc::GameObject>>& list, int k, bc::GameObject* object) {
  if (k < 0) return;
  if (static_cast<int>(list.size()) <= k) list.resize(static_cast<std::size_t>(k) + 1);
  list[static_cast<std::size_t>(k)] = object;
}

// The pointer goes into the cable's own list, so use it at once and do not keep it across a change
// to that list.
bc::CableCurve* curveOf(bc::GameObject* lineObject, int k) {
  Cable* cable = lineObject ? lineObject->getComponent<Cable>() : nullptr;
  if (!cable || k < 0 || k >= static_cast<int>(cable->cables.size())) return nullptr;
  return &cable->cables[static_cast<std::size_t>(k)];
}
}  // namespace

// StartPoint and the first list entry are set together so that they name the same object.
void setLineStart(bc::GameObject* owner, bc::GameObject* start) {
  if (RopeMOvemennt* m = movementOf(owner)) {
    m->StartPoint = start;
    setEntry(m->lStart, 0, start);
  }
}

void setLineEnd(bc::GameObject* owner, int curve, bc::GameObject* end) {
  if (RopeMOvemennt* m = movementOf(owner)) setEntry(m->lEnd, curve, end);
}

void setLineCurve(bc::GameObject* owner, int curve, bc::GameObject* start, bc::GameObject* end) {
  if (RopeMOvemennt* m = movementOf(owner)) {
    setEntry(m->lStart, curve, start);
    setEntry(m->lEnd, curve, end);
  }
}

void hangFromTip(bc::GameObject* weight, bc::GameObject* tip) {
  if (!weight || !tip) return;
  setLineEnd(weight, 0, tip);
  // The weight starts just under the tip so its spring does not fling it on the first step.
  weight->transform().setPosition(tip->transform().position() + glm::vec3(0.0f, -0.4f, 0.0f));
  if (auto* joint = weight->getComponent<bc::SpringJoint>()) {
    // The weight is moved before the joint is tied to the tip's body, and refresh() comes last so
    // that it works with the new body and position.
    joint->connectedBody = tip->getComponent<bc::RigidBody>();
    joint->refresh();
  }
}

// Gives 0 when there is no such curve, which a caller cannot tell from a curve whose slack is 0.
float lineSlack(bc::GameObject* lineObject, int curve) {
  bc::CableCurve* c = curveOf(lineObject, curve);
  return c ? c->slack() : 0.0f;
}

void setLineSlack(bc::GameObject* lineObject, int curve, float slack) {
  if (bc::CableCurve* c = curveOf(lineObject, curve)) c->setSlack(slack);
}

// Switches the BasicAI on the line's end without removing it, so it can be turned on again; a line
// break uses this to stop the end moving by it.
void setWandering(bc::GameObject* lineEnd, bool on) {
  if (auto* ai = lineEnd ? lineEnd->getComponent<BasicAI>() : nullptr) ai->setEnabled(on);
}

void setBodyGravity(bc::GameObject* object, bool on) {
  if (auto* body = object ? object->getComponent<bc::RigidBody>() : nullptr) body->setUseGravity(on);
}

void setRendererOn(bc::GameObject* object, bool on) {
  if (auto* renderer = object ? object->getComponent<bc::MeshRenderer>() : nullptr) renderer->setEnabled(on);
}

}  // namespace brine
