#include "scenes/ObjectiveScene.h"

#include <algorithm>
#include <string>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "scenes/ProgressSceneKit.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "data/Utility.h"
#include "platform/ui/FocusScope.h"
#include "progress/BiatObjectiveController.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/ObjectiveController.h"

namespace brine {
namespace {

namespace c = ui::colors;

constexpr glm::vec4 kCard{0.06f, 0.2f, 0.33f, 0.94f};
constexpr glm::vec4 kSlot{0.04f, 0.13f, 0.22f, 0.7f};
constexpr glm::vec4 kCaption{0.7f, 0.85f, 1.0f, 1.0f};

// The screen below the top bar: the catch on the left, the gear on the right. Sized so that
// everything fits from a 4:3 screen (canvas 1108 x 831) to a wide phone (1413 x 652).
constexpr float kBodyTop = 140.0f;
constexpr float kBodyBottom = 16.0f;
constexpr float kBodySide = 24.0f;
constexpr float kGearWidth = 520.0f;
constexpr float kColumnGap = 24.0f;
constexpr glm::vec2 kRodPanel{kGearWidth, 200.0f};
constexpr glm::vec2 kBaitPanel{kGearWidth, 180.0f};
constexpr glm::vec2 kContinue{280.0f, 80.0f};
constexpr float kGearGap = 12.0f;
constexpr glm::vec2 kSlotSize{164.0f, 206.0f};
constexpr float kSlotGap = 10.0f;

// An item panel reads in three rows that keep apart: its title; the picture with the item's
// name beside it (from `nameTop`, as tall as the picture, where a long name wraps and shrinks);
// the price with the buy button or the owned marker at the right end. Children 0..5: title,
// name, owned marker, buy button, price, picture; the owned marker and the buy button are also
// the buy control's two faces.
struct ItemPanel {
  bc::GameObject* root = nullptr;
  BuyObjectiveTool* tool = nullptr;
};

ItemPanel itemPanel(bc::GameObject* parent, std::string_view name, std::string_view title, glm::vec2 pos, glm::vec2 size,
                    glm::vec2 pictureSize, float nameTop) {
  bc::Image* back = kit::card(parent, name, {0.5f, 0.0f}, pos, size, kCard);
  bc::GameObject* panel = &back->gameObject();
  constexpr float side = 24.0f;
  ui::text(panel, "Title", title, {0.0f, 0.0f}, {side + 150.0f, 30}, {300, 32}, 22.0f, kCaption, bc::TextAnchor::MiddleLeft);
  const float middle = nameTop + pictureSize.y * 0.5f;
  const float nameLeft = side + pictureSize.x + 18.0f;
  const float nameWidth = size.x - nameLeft - side;
  bc::Text* label = ui::text(panel, "Name", "", {0.0f, 0.0f}, {nameLeft + nameWidth * 0.5f, middle}, {nameWidth, pictureSize.y},
                             28.0f, c::text, bc::TextAnchor::MiddleLeft);
  label->bold = true;

  constexpr float footer = -36.0f;  // from the bottom edge
  bc::Image* owned = ui::image(panel, "equippedButton", {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, {-side - 95, footer}, {190, 56});
  owned->raycastTarget = false;
  kit::picture(&owned->gameObject(), "Tick", {0.0f, 0.5f}, {26, 0}, {46, 46}, pictures::kTick);
  ui::text(&owned->gameObject(), "Text", "OWNED", {0.0f, 0.5f}, {118, 0}, {130, 50}, 28.0f, {0.55f, 0.95f, 0.6f, 1.0f},
           bc::TextAnchor::MiddleLeft)
      ->bold = true;
  owned->gameObject().setActive(false);

  constexpr glm::vec2 buySize{170, 56};
  bc::Button* buy =
      ui::button(panel, "buyButton", "BUY", {1.0f, 1.0f}, {-side - buySize.x * 0.5f, footer}, buySize, c::buttonGreen, 30.0f);
  buy->gameObject().setActive(false);

  // The price keeps to the left of the buy button and of the owned marker, whichever shows.
  const float priceWidth = size.x - 2.0f * side - 190.0f - 16.0f;
  bc::Text* price = ui::text(panel, "Price", "", {0.0f, 1.0f}, {side + priceWidth * 0.5f, footer}, {priceWidth, 46}, 28.0f,
                             c::gold, bc::TextAnchor::MiddleLeft);
  price->bold = true;
  kit::picture(panel, "Picture", {0.0f, 0.0f}, {side + pictureSize.x * 0.5f, middle}, pictureSize);

  auto* tool = panel->addComponent<BuyObjectiveTool>();
  tool->equippedButton = &owned->gameObject();
  tool->buyButton = &buy->gameObject();
  kit::bind(buy, bc::Ref<BuyObjectiveTool>(tool), &BuyObjectiveTool::Buy);
  return {panel, tool};
}

// A task tile on its slot: the tile's own image is the fish logo; child 0 the counts (0 caught,
// 2 required), 1 and 2 the selection highlight (a frame round the slot and a bar at its foot),
// 3 the warning marker in the slot's corner. Positions are from the slot's top left.
bc::GameObject* taskTile(bc::GameObject* row, int index, float slotLeft, bool inUse, ObjectiveController* screen) {
  bc::Image* slot = kit::card(row, "Slot" + std::to_string(index), {0.0f, 0.0f},
                              {slotLeft + kSlotSize.x * 0.5f, kSlotSize.y * 0.5f}, kSlotSize, kSlot);
  slot->raycastTarget = false;
  // A level with fewer tasks shows only its own slots.
  slot->gameObject().setActive(inUse);

  const glm::vec2 logoSize{152, 112};
  const glm::vec2 logoCentre{slotLeft + kSlotSize.x * 0.5f, 30.0f + logoSize.y * 0.5f};
  bc::Image* logo =
      ui::image(row, "objectiveFishImage" + std::to_string(index), {1, 1, 1, 1}, {0.0f, 0.0f}, logoCentre, logoSize);
  logo->preserveAspect = true;
  bc::GameObject* tile = &logo->gameObject();
  auto* button = tile->addComponent<bc::Button>();
  button->targetGraphic = logo;
  kit::bindCall(button, bc::Ref<ObjectiveController>(screen),
                [index](ObjectiveController& s) { s.EnableCorresposndingBiat(index); });
  // From the logo's centre to a point given from the slot's top left.
  const auto inSlot = [&](float x, float y) { return glm::vec2(x - kSlotSize.x * 0.5f, y - logoCentre.y); };

  // The counts take taps too, so the whole tile picks its task.
  bc::Image* countBack =
      ui::image(tile, "Counts", {0.0f, 0.0f, 0.0f, 0.55f}, {0.5f, 0.5f}, inSlot(kSlotSize.x * 0.5f, 164), {120, 44}, 22.0f);
  bc::GameObject* counts = &countBack->gameObject();
  ui::text(counts, "Caught", "0", {0.5f, 0.5f}, {-30, 0}, {50, 40}, 30.0f, c::gold)->bold = true;
  ui::text(counts, "Of", "/", {0.5f, 0.5f}, {0, 0}, {20, 40}, 30.0f);
  ui::text(counts, "Required", "0", {0.5f, 0.5f}, {30, 0}, {50, 40}, 30.0f)->bold = true;

  bc::Image* frame = ui::image(tile, "SelectedFrame", {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f},
                               inSlot(kSlotSize.x * 0.5f, kSlotSize.y * 0.5f), kSlotSize + glm::vec2(10), 26.0f);
  frame->outlineColor = c::gold;
  frame->outlineWidth = 5.0f;
  frame->raycastTarget = false;
  frame->gameObject().setActive(false);
  bc::Image* mark = ui::image(tile, "SelectedMark", c::gold, {0.5f, 0.5f}, inSlot(kSlotSize.x * 0.5f, 196), {76, 8}, 4.0f);
  mark->raycastTarget = false;
  mark->gameObject().setActive(false);
  kit::picture(tile, "Warning", {0.5f, 0.5f}, inSlot(kSlotSize.x - 26.0f, 26.0f), {40, 40}, pictures::kWarning)
      ->gameObject()
      .setActive(false);
  tile->setActive(false);
  return tile;
}

}  // namespace

void buildObjectiveScene(bc::Scene&) {
  kit::screenCamera();
  auto* screen = bc::GameObject::create("ObjectiveController")->addComponent<ObjectiveController>();
  bc::Ref<ObjectiveController> ref = screen;
  bc::GameObject* canvas = kit::screenCanvas("ObjectiveCanvas");
  const LevelController* controller = LevelController::instance.get();
  const LevelObjective* shownLevel = controller ? &controller->currentlevelObjective : nullptr;

  // Top bar: back, the level caption and allowance, coins and the store.
  bc::Button* back = ui::button(canvas, "Back", "BACK", {0.0f, 0.0f}, {100, 52}, {160, 66}, c::buttonBlue, 28.0f);
  kit::bind(back, ref, &ObjectiveController::Back);
  bc::FocusScope* scope = bc::addFocusScope(*canvas, nullptr, back);
  scope->modal = false;
  // Narrow enough to keep clear of the coins on a 4:3 screen.
  bc::Text* level = ui::text(canvas, "levelNo", "LEVEL", {0.5f, 0.0f}, {0, 50}, {300, 70}, 52.0f, c::text);
  level->bold = true;
  level->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  level->outlineWidth = 4.0f;
  screen->levelNo = level;
  ui::text(canvas, "TimeCaption", "TIME", {0.5f, 0.0f}, {-70, 106}, {110, 40}, 26.0f, kCaption, bc::TextAnchor::MiddleRight);
  screen->totaltime =
      ui::text(canvas, "totaltime", "", {0.5f, 0.0f}, {92, 106}, {180, 40}, 30.0f, c::text, bc::TextAnchor::MiddleLeft);
  screen->totalCoinText = kit::coinCounter(canvas, {1.0f, 0.0f}, {-292, 52});
  kit::bind(ui::button(canvas, "Shop", "STORE", {1.0f, 0.0f}, {-100, 52}, {160, 66}, c::button, 28.0f), ref,
            &ObjectiveController::Shop);

  bc::GameObject* body = kit::region(canvas, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                     {0.0f, (kBodyTop - kBodyBottom) * 0.5f}, {-2.0f * kBodySide, -(kBodyTop + kBodyBottom)});

  // Left: the selected task's fish over the row of task tiles.
  bc::GameObject* catchColumn =
      kit::region(body, "Catch", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0, 0}, {-(kGearWidth + kColumnGap), 0});
  bc::Image* stage = kit::card(catchColumn, "FishStage", {0.5f, 0.0f}, {0, 0}, {0, 0}, {0.03f, 0.12f, 0.2f, 0.55f});
  stage->raycastTarget = false;
  auto* stageRect = stage->gameObject().getComponent<bc::UiRect>();
  stageRect->anchorMin = {0.0f, 0.0f};
  stageRect->anchorMax = {1.0f, 1.0f};
  stageRect->pivot = {0.5f, 0.0f};
  stageRect->size = {0.0f, -(kSlotSize.y + 14.0f)};
  ui::text(&stage->gameObject(), "Caption", "CATCH", {0.5f, 0.0f}, {0, 24}, {300, 34}, 22.0f, kCaption);
  bc::GameObject* fishSpace =
      kit::region(&stage->gameObject(), "FishSpace", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 20}, {-40, -64});
  screen->titleObjectiveFish = kit::picture(fishSpace, "titleObjectiveFish", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* fishRect = screen->titleObjectiveFish->gameObject().getComponent<bc::UiRect>();
  fishRect->anchorMin = {0.0f, 0.0f};
  fishRect->anchorMax = {1.0f, 1.0f};

  const int taskCount = shownLevel ? std::clamp(static_cast<int>(shownLevel->allTask.size()), 1, kMaxTasksPerLevel) : 1;
  const float rowWidth =
      kSlotSize.x * static_cast<float>(kMaxTasksPerLevel) + kSlotGap * static_cast<float>(kMaxTasksPerLevel - 1);
  const float usedWidth = kSlotSize.x * static_cast<float>(taskCount) + kSlotGap * static_cast<float>(taskCount - 1);
  bc::GameObject* tasks =
      kit::region(catchColumn, "Tasks", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {rowWidth, kSlotSize.y});
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    // The level's own tiles sit in the middle of the row.
    const float left = (rowWidth - usedWidth) * 0.5f + (kSlotSize.x + kSlotGap) * static_cast<float>(i);
    screen->objectiveFishImage.emplace_back(taskTile(tasks, i, left, i < taskCount, screen));
  }

  // Right: the rod panel with its change-rod button and one bait panel per task at one place,
  // level with the catch's top, and Continue level with the tiles' foot.
  bc::GameObject* gear = kit::region(body, "Gear", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0, 0}, {kGearWidth, 0});
  ItemPanel rod = itemPanel(gear, "fishingRodBase", "ROD", {0, kRodPanel.y * 0.5f}, kRodPanel, {170, 78}, 52.0f);
  if (controller) {
    // The rod the level starts with, so the buy control opens on the right face.
    rod.tool->toolName = Utility::rodKey(controller->currentlevelObjective.fishingRod);
  }
  screen->fishingRodBase = rod.root;
  // On the panel's title row, after the six children the screen addresses.
  bc::Button* change =
      ui::button(rod.root, "changeRodButton", "CHANGE ROD", {1.0f, 0.0f}, {-24 - 85, 28}, {170, 40}, c::buttonBlue, 20.0f);
  kit::bind(change, ref, &ObjectiveController::ChangeRod);
  screen->changeRodButton = &change->gameObject();
  const float baitCentre = kRodPanel.y + kGearGap + kBaitPanel.y * 0.5f;
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    ItemPanel bait =
        itemPanel(gear, "listBiat" + std::to_string(i), "BAIT FOR THIS TASK", {0, baitCentre}, kBaitPanel, {110, 64}, 50.0f);
    bait.root->addComponent<BiatObjectiveController>();
    bait.root->setActive(false);
    screen->listBiat.emplace_back(bait.root);
  }

  bc::Button* go = ui::button(gear, "continueButton", "CONTINUE", {1.0f, 1.0f}, {-kContinue.x * 0.5f, -kContinue.y * 0.5f},
                              kContinue, c::buttonGreen, 36.0f);
  kit::bind(go, ref, &ObjectiveController::Continue);
  screen->continueButton = &go->gameObject();
  scope->primary = go;

  screen->notEnoughCoinPopUp = kit::notEnoughCoinsPopUp(canvas, "notEnoughCoinPopUp");
}

}  // namespace brine
