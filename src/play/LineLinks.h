#pragma once
// The few places where the play scene reaches into the line behaviours (RopeMOvemennt, Cable),
// the line end's wandering (BasicAI) and the rod's rigid bodies. Every call takes objects that
// may be missing and does nothing then, so a scene without one of them still plays.
#include "platform/core/GameObject.h"

namespace brine {

// StartPoint and the start of curve 0 of the RopeMOvemennt on `owner`.
void setLineStart(bc::GameObject* owner, bc::GameObject* start);
// The end of curve k of the RopeMOvemennt on `owner`.
void setLineEnd(bc::GameObject* owner, int curve, bc::GameObject* end);
// Both ends of curve k.
void setLineCurve(bc::GameObject* owner, int curve, bc::GameObject* start, bc::GameObject* end);
// The hanging weight's line ends at the tip, and its spring joint holds on to the tip's body.
void hangFromTip(bc::GameObject* weight, bc::GameObject* tip);

// Slack of curve k of the Cable on `lineObject` (0 without one).
float lineSlack(bc::GameObject* lineObject, int curve);
void setLineSlack(bc::GameObject* lineObject, int curve, float slack);

// Switches the wandering of the line end (its BasicAI) on or off.
void setWandering(bc::GameObject* lineEnd, bool on);
// Gravity of the rigid body on `object`.
void setBodyGravity(bc::GameObject* object, bool on);
// The mesh renderer of `object`.
void setRendererOn(bc::GameObject* object, bool on);

}  // namespace brine
