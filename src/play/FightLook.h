#pragma once
// What the player sees of the fish and the line, for the eye only: it reads the play scene's
// state every frame and never writes any of it back (its objects are look-only, out of the
// state hash). The wait for the bite: the float bobbing on the swell, nibbles (small dips, each
// with its sound) and a shadow circling under it; the bite: a hard dip, a splash and a jolt of
// the view. The fight: the fish showing at the surface at each turn of its pull (a swirl, a
// fin, a splash or a jump clear of the water) where the line ends, the line following it; the
// rod bending with the strain and trembling near the tear, the line whitening and thinning.
// Its randomness is a hash of the nibble's number, never the seeded random source.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Widgets.h"
#include "play/FightShowCues.h"

namespace brine {

class CameraNudge;
namespace models {
class RodBend;
class Burst;
class RippleRings;
}  // namespace models

// How far the float is pulled under `age` seconds into a nibble (0 outside it).
float nibbleDip(float age);
// Seconds from one nibble to the next, for nibble number n (1.2 to 2.6 s, mixed from n).
float nibbleGap(int n);
// The share of its limit the strain has reached, 0 to 1 (0 for a line that cannot tear).
float strainShare(float strain, float limit);
// How white (0 to 1) and how wide (pixels) the line is drawn at a strain share.
float lineWhiteness(float share);
float lineWidthAt(float share);

class FightLook : public bc::Behaviour {
 public:
  // Set by the scene builder; all look-only.
  bc::Ref<bc::GameObject> floatObject;  // the float on the water before the bite
  bc::Ref<bc::GameObject> shadow;       // the fish's shadow circling near it
  bc::Ref<bc::GameObject> fishShow;     // holds a copy of the hooked kind, shown at the turns
  bc::Ref<bc::GameObject> lineEnd;      // where the drawn line ends: the float, the fish or the line end
  bc::Ref<bc::GameObject> ripples;      // rings where the fish or the float stirs the water
  bc::Ref<bc::GameObject> smallSplash;  // a nibble's or a fin's few drops
  bc::Ref<bc::GameObject> bigSplash;    // the bite's, a splash's and a jump's
  bc::Ref<CameraNudge> nudge;
  float waterLevel = 24.0f;  // when the sea cannot be asked

  // What shows now, for tests: the kind of the show under way, or none.
  bool showing() const { return showUntil_ > showStart_ && time_ < showUntil_; }
  FishShowKind showKind() const { return showKind_; }
  int showsStarted() const { return shows_; }
  int nibbles() const { return nibbles_; }
  bool biteSeen() const { return biteSeen_; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  float seaAt(float x, float z) const;
  void placeFishCopy();
  void waitFrame(const glm::vec3& end, float sea);
  void biteFrame(float sea);
  void fightFrame(const glm::vec3& end, float sea, float pull, float indicator);
  void startShow(FishShowKind kind, const glm::vec3& at);
  // Places the fish for the show under way; returns where the line meets it.
  glm::vec3 placeShow(const glm::vec3& end, float sea);
  void lineLooks(float share);
  // Shows one of the effects afresh at `at`; hidePlayedOut hides those that have played out.
  enum class Effect { Ripples, SmallSplash, BigSplash };
  bc::Ref<bc::GameObject>& effectObject(Effect effect);
  void restart(Effect effect, const glm::vec3& at);
  void hidePlayedOut();

  float time_ = 0.0f;
  float effectUntil_[3] = {0.0f, 0.0f, 0.0f};
  bool waitStarted_ = false;
  float nextNibble_ = 0.0f, nibbleAt_ = -100.0f;
  int nibbles_ = 0;
  bool biteSeen_ = false;
  float biteAt_ = 0.0f;
  glm::vec3 floatAt_{0.0f};
  PullTurnWatch turns_;
  FishShowKind showKind_ = FishShowKind::Swirl;
  float showStart_ = 0.0f, showUntil_ = 0.0f;
  bool jumpLanded_ = false;
  int shows_ = 0;
  glm::quat showHeading_{1.0f, 0.0f, 0.0f, 0.0f};
  float fishLength_ = 1.0f, fishHeight_ = 0.25f;
  bc::MaterialPtr lineMaterial_;
  glm::vec4 lineColour_{1.0f};
  bc::Ref<models::RodBend> rod_;
  bool fishPlaced_ = false;
  bc::Ref<bc::Image> marker_;  // the fight's marker on the water, faded while the fish shows
  glm::vec4 markerColour_{1.0f};
  float markerFade_ = 1.0f;
};

}  // namespace brine
