#pragma once
// The thirteen baits: "BiatModel/BiatAtstart/n" (at the rod tip before the cast) and
// "BiatModel/BiatAtEnd/n" (on the line end with the fish).
namespace brine::models {
void registerBaits();
}  // namespace brine::models
