#pragma once
// Sits on the water object and turns impacts of falling bodies into expanding rings drawn by
// the water's material: eight slots, taken in turn by new impacts; every frame each live ring
// grows by speedWaveSpread and loses 2 % of its amplitude, and a slot whose amplitude has
// fallen below 0.01 goes idle.
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Behaviour.h"

namespace bc {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace bc

namespace brine {

class CollisionScript : public bc::Behaviour {
 public:
  static constexpr int kSlots = 8;

  int waveNumber = 0;
  float distanceX = 0.0f;
  float distanceZ = 0.0f;
  std::array<float, kSlots> waveAmplitude{};
  float magnitudeDivider = 0.1f;
  std::array<glm::vec2, kSlots> impactPos{};
  std::array<float, kSlots> distance{};
  float speedWaveSpread = 0.05f;
  std::shared_ptr<bc::Mesh> mesh;

  void start() override;
  void update() override;
  void onContactBegin(const bc::Contact& contact) override;

 private:
  // The water's own material instance; null when the object has no renderer or material.
  bc::Material* waterMaterial();

  bc::Ref<bc::MeshRenderer> renderer_;
};

}  // namespace brine
