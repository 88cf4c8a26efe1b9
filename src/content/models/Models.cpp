/*
 * One call runs the five registration functions in a fixed order, fish first and UI pictures last,
 * and does nothing else.
 */
#include "content/models/Models.h"

#include "content/models/BaitModels.h"
#include "content/models/EnvironmentModels.h"
#include "content/models/FishModels.h"
#include "content/models/RodModels.h"
#include "content/models/UiPictures.h"

namespace brine::models {

void registerModels() {
  registerFish();
  registerRods();
  registerBaits();
  registerEnvironment();
  registerUiPictures();
}

}  // namespace brine::models
