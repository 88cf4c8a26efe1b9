#pragma once
// Populates a spawn point with fish: from start-up on, every `spawnTime` seconds (drawn once
// from [spawnMin, spawnMax]) the templates get a new random size and one copy of the bass or the
// perch may appear at the spawner, with a random heading and size, until `fishMax` copies exist.
// Hidden, it makes none; shown again, it goes on at its interval.
// The copies belong to the scene: nothing here keeps or removes them.
#include "platform/core/Behaviour.h"

namespace brine {

class FishSpawnScript : public bc::Behaviour {
 public:
  // The period used when the drawn interval is not positive. A wait resumes at most once a
  // frame, so this spawns on every frame, the fastest the repeating invocation can go.
  static constexpr float kShortestPeriod = 1e-5f;
  static constexpr float kCopyScaleMin = 0.1f;
  static constexpr float kCopyScaleMax = 5.0f;

  bc::Ref<bc::GameObject> spawner;
  bc::Ref<bc::GameObject> bass;
  bc::Ref<bc::GameObject> perch;
  bool spawnBass = true;
  float bassSpawnChance = 20.0f;  // a roll of 0 to 99 at or below this spawns a bass
  float bassSizeMin = 0.5f;
  float bassSizeMax = 2.0f;
  bool spawnPerch = true;
  float perchSpawnChance = 35.0f;
  float perchSizeMin = 0.5f;
  float perchSizeMax = 2.0f;
  int fishMax = 25;
  int fishCount = 0;
  float spawnMin = 0.0f;
  float spawnMax = 32.0f;
  float spawnTime = 0.0f;
  float spawnRotation = 0.0f;  // heading of the latest copy, degrees

  void start() override;
  void onEnable() override;

  // One spawn attempt.
  void spawnFish();
  // New random sizes for the two templates.
  void fishSize();

 private:
  void spawnCopy(bc::GameObject& original);

  float period_ = 0.0f;  // the invocation's period once started
  bool reportedNoSpawner_ = false;
  bool reportedNoTemplate_ = false;
  bool reportedUncopied_ = false;
};

}  // namespace brine
