#pragma once
// Registers every procedural model and picture of the play scene with the resources: fish,
// rods, baits, environment pieces and the fish pictures.
namespace brine::models {
void registerModels();
}  // namespace brine::models
