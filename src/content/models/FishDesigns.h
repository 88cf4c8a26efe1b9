#pragma once
// The fourteen fish as shapes and colours. One description serves the 3D model ("Fish/n") and
// the two pictures ("FishObjectiveLogo/n", "FishTitleObjective/n"), so a fish looks the same in
// the water, on the task tiles and on the task-complete panel.
//
// A fish lies along -z with its mouth at the origin (the hook point) and its back up (+y).
// Side-view shapes are given in (z, y).
#include <vector>

#include <glm/glm.hpp>

#include "data/Enums.h"

namespace brine::models {

enum class TailShape { Fork, Lunate, Round, Square, Shark, Flukes };
enum class SkinPattern { Plain, Bars, Spots, Band, Speckles, Glow };

struct FishDesign {
  FishType type;
  float length;       // mouth to tail tip, world units at scale 1
  float height;       // tallest body height, as a share of the length
  float width;        // widest body width, as a share of the length
  float peak;         // where along the body (0 mouth, 1 tail root) it is tallest
  float snout;        // 0 blunt .. 1 pointed
  glm::vec4 back;
  glm::vec4 belly;
  glm::vec4 fins;
  glm::vec4 accent;   // pattern colour
  SkinPattern pattern;
  TailShape tail;
  float dorsalStart, dorsalEnd, dorsalHeight;  // along the body (0..1); height as a share of the length
  bool sail;          // a dorsal that runs long and tall (marlin)
  bool secondDorsal;
  float bill;         // a bill ahead of the mouth, as a share of the length
  bool barbels;       // whiskers (catfish)
  bool teeth;
  bool lure;          // a glowing lure over the head (the monster)
  float eye;          // eye radius as a share of the height
  glm::vec4 eyeColour;
};

const FishDesign& fishDesign(FishType type);

// The body runs from z = 0 to z = -bodyLength; the tail fin beyond.
float bodyLength(const FishDesign& d);
// Half height, half width and the centre's height of the body's section at t (0 mouth, 1 tail
// root), in world units at scale 1.
float halfHeightAt(const FishDesign& d, float t);
float halfWidthAt(const FishDesign& d, float t);
float centreYAt(const FishDesign& d, float t);
// Skin colour at a point of the body: z along the fish, v the height on its side (-1 belly .. 1 back).
glm::vec4 skinColour(const FishDesign& d, float z, float v);

// A fin in side view. Fins on the mid-plane (dorsal, tail, anal) are drawn there; paired fins
// stand off the flank; flukes lie flat.
struct FinShape {
  std::vector<glm::vec2> outline;  // (z, y)
  glm::vec4 colour;
  enum class Kind { MidPlane, Paired, Flat } kind = Kind::MidPlane;
};
std::vector<FinShape> finShapes(const FishDesign& d);

// Eye centre in side view (z, y) and its radius.
glm::vec3 eyePlacement(const FishDesign& d);

}  // namespace brine::models
