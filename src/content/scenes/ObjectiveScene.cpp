/*
 * Builds the screen that shows a level's tasks, its rod and its bait, and connects the widgets to
 * an ObjectiveController. The controller is created first, because the button bindings hold a Ref
 * to it and the builder stores labels, tiles and panels in its fields as they are made. Two
 * helpers make the repeated pieces: a panel with a buy control, and a task tile. Much of the
 * result starts hidden or blank, and the order in which children are added matters because parts
 * are known by their index.
 */
#include "content/scenes/ObjectiveScene.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "content/scenes/ProgressSceneKit.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "data/Utility.h"
#include "progress/BiatObjectiveController.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/ObjectiveController.h"

namespace brine {
namespace {

namespace c = ui::colors;

constexpr glm::vec4 kCard{0.06f, 0.2f, 0.33f, 0.94f};
constexpr glm::vec4 kSlot{0.04f, 0.13f, 0.22f, 0.7f};

// Children 0..5 of the rod panel and of every bait panel: title, name, owned marker, buy button,
// price, picture. The owned marker and the buy button are also the buy control's two faces.
struct ItemPanel {
  bc::GameObject* root = nullptr;
  BuyObjectiveTool* tool = nullptr;
};

ItemPanel itemPanel(bc::GameObject* parent, std::string_view name, std::string_view title, glm::vec2 pos, glm::vec2 size,
                    glm::vec2 pictureSize) {
  bc::Image* back = kit::card(parent, name, {0.0f, 0.0f}, pos, size, kCard);
  bc::GameObject* panel = &back->gameObject();
  // Text positions are centres, so the column's middle is left + column / 2. The rod panel has a
  // 230 wide picture: left is 254, column is 540 - 254 - 24 = 262 and the text is centred at 385.
  // A bait panel with a 120 wide picture gets 144, 372 and 330.
  const float left = 24.0f + pictureSize.x;  // the text column starts right of the picture
  const float column = size.x - left - 24.0f;
  ui::text(panel, "Title", title, {0.0f, 0.0f}, {left + column * 0.5f, 30}, {column, 36}, 24.0f, {0.7f, 0.85f, 1.0f, 1.0f},
           bc::TextAnchor::MiddleLeft);
  ui::text(panel, "Name", "", {0.0f, 0.0f}, {left + column * 0.5f, 74}, {column, 52}, 30.0f, c::text, bc::TextAnchor::MiddleLeft)
      ->bold = true;

  // Fully transparent: it serves as a parent, so the tick and the text are shown or hidden
  // together.
  bc::Image* owned = ui::image(panel, "equippedButton", {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, {-110, -42}, {190, 60});
  owned->raycastTarget = false;
  kit::picture(&owned->gameObject(), "Tick", {0.0f, 0.5f}, {26, 0}, {48, 48}, pictures::kTick);
  ui::text(&owned->gameObject(), "Text", "OWNED", {0.0f, 0.5f}, {118, 0}, {130, 50}, 28.0f, {0.55f, 0.95f, 0.6f, 1.0f},
           bc::TextAnchor::MiddleLeft)
      ->bold = true;
  owned->gameObject().setActive(false);

  bc::Button* buy = ui::button(panel, "buyButton", "BUY", {1.0f, 1.0f}, {-100, -42}, {170, 62}, c::buttonGreen, 30.0f);
  // Both faces start inactive, so neither shows until one of them is switched on.
  buy->gameObject().setActive(false);

  // A child added to the panel above this point would push the price off index 4 and the picture
  // off index 5.
  bc::Text* price =
      ui::text(panel, "Price", "", {0.0f, 1.0f}, {left + 80.0f, -42}, {180, 50}, 28.0f, c::gold, bc::TextAnchor::MiddleLeft);
  price->bold = true;
  kit::picture(panel, "Picture", {0.0f, 0.5f}, {16.0f + pictureSize.x * 0.5f, 0}, pictureSize);

  auto* tool = panel->addComponent<BuyObjectiveTool>();
  tool->equippedButton = &owned->gameObject();
  tool->buyButton = &buy->gameObject();
  kit::bind(buy, bc::Ref<BuyObjectiveTool>(tool), &BuyObjectiveTool::Buy);
  return {panel, tool};
}

// A task tile: the tile's own image is the fish logo; child 0 the counts (0 caught, 2 required),
// 1 and 2 the selection highlight, 3 the warning marker.
bc::GameObject* taskTile(bc::GameObject* parent, int index, glm::vec2 pos, ObjectiveController* screen) {
  const glm::vec2 size{150, 150};
  // The slot is a sibling of the tile, not its child, so it stays in view while the tile is
  // inactive. The parent's children therefore alternate between slot and tile: the tile for index
  // 1 is child 3, not child 1.
  kit::card(parent, "Slot" + std::to_string(index), {0.0f, 0.0f}, pos, size + glm::vec2(16, 56), kSlot)->raycastTarget = false;
  bc::Image* logo = ui::image(parent, "objectiveFishImage" + std::to_string(index), {1, 1, 1, 1}, {0.0f, 0.0f},
                              pos - glm::vec2(0, 18), size, 18.0f);
  logo->preserveAspect = true;
  bc::GameObject* tile = &logo->gameObject();
  auto* button = tile->addComponent<bc::Button>();
  button->targetGraphic = logo;
  kit::bindCall(button, bc::Ref<ObjectiveController>(screen),
                [index](ObjectiveController& s) { s.EnableCorresposndingBiat(index); });

  bc::Image* countBack = ui::image(tile, "Counts", {0.0f, 0.0f, 0.0f, 0.55f}, {0.5f, 1.0f}, {0, 36}, {120, 46}, 23.0f);
  countBack->raycastTarget = false;
  bc::GameObject* counts = &countBack->gameObject();
  ui::text(counts, "Caught", "0", {0.5f, 0.5f}, {-30, 0}, {50, 42}, 30.0f, c::gold)->bold = true;
  // The slash takes index 1, which is why the two counts are at 0 and 2.
  ui::text(counts, "Of", "/", {0.5f, 0.5f}, {0, 0}, {20, 42}, 30.0f);
  ui::text(counts, "Required", "0", {0.5f, 0.5f}, {30, 0}, {50, 42}, 30.0f)->bold = true;

  // The logo sits 18 above the slot's centre and the offset of 18 here cancels that, so the frame
  // is centred on the slot. At 176 by 222 it clears the 166 by 206 slot by 5 at each side and by 8
  // at top and bottom.
  bc::Image* frame =
      ui::image(tile, "SelectedFrame", {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, {0, 18}, size + glm::vec2(26, 72), 24.0f);
  frame->outlineColor = c::gold;
  frame->outlineWidth = 5.0f;
  frame->raycastTarget = false;
  frame->gameObject().setActive(false);
  bc::Image* mark = ui::image(tile, "SelectedMark", c::gold, {0.5f, 1.0f}, {0, 78}, {90, 10}, 5.0f);
  mark->raycastTarget = false;
  mark->gameObject().setActive(false);
  kit::picture(tile, "Warning", {1.0f, 0.0f}, {-6, 6}, {46, 46}, pictures::kWarning)->gameObject().setActive(false);
  // The scene builds the maximum number of tiles whatever the level needs, so each one waits here
  // inactive.
  tile->setActive(false);
  return tile;
}

}  // namespace

void buildObjectiveScene(bc::Scene&) {
  kit::screenCamera();
  auto* screen = bc::GameObject::create("ObjectiveController")->addComponent<ObjectiveController>();
  bc::Ref<ObjectiveController> ref = screen;
  bc::GameObject* canvas = kit::screenCanvas("ObjectiveCanvas");

  // Top bar: back, the level caption and allowance, coins and the store.
  kit::bind(ui::button(canvas, "Back", "BACK", {0.0f, 0.0f}, {100, 52}, {160, 66}, c::buttonBlue, 28.0f), ref,
            &ObjectiveController::Back);
  bc::Text* level = ui::text(canvas, "levelNo", "LEVEL", {0.5f, 0.0f}, {0, 50}, {420, 70}, 56.0f, c::text);
  level->bold = true;
  level->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  level->outlineWidth = 4.0f;
  screen->levelNo = level;
  ui::text(canvas, "TimeCaption", "TIME", {0.5f, 0.0f}, {-70, 106}, {110, 40}, 26.0f, {0.7f, 0.85f, 1.0f, 1.0f},
           bc::TextAnchor::MiddleRight);
  screen->totaltime =
      ui::text(canvas, "totaltime", "", {0.5f, 0.0f}, {92, 106}, {160, 40}, 30.0f, c::text, bc::TextAnchor::MiddleLeft);
  screen->totalCoinText = kit::coinCounter(canvas, {1.0f, 0.0f}, {-300, 52});
  kit::bind(ui::button(canvas, "Shop", "STORE", {1.0f, 0.0f}, {-100, 52}, {160, 66}, c::button, 28.0f), ref,
            &ObjectiveController::Shop);

  // Left: the selected task's fish and the task tiles.
  bc::Image* stage = kit::card(canvas, "FishStage", {0.0f, 0.0f}, {340, 300}, {600, 290}, {0.03f, 0.12f, 0.2f, 0.55f});
  stage->raycastTarget = false;
  ui::text(&stage->gameObject(), "Caption", "CATCH", {0.5f, 0.0f}, {0, 26}, {300, 36}, 24.0f, {0.7f, 0.85f, 1.0f, 1.0f});
  screen->titleObjectiveFish = kit::picture(canvas, "titleObjectiveFish", {0.0f, 0.0f}, {340, 315}, {560, 240});
  bc::GameObject* tasks = ui::fill(canvas, "Tasks");
  // Slots are 166 wide and 180 apart, which leaves gaps of 14: the centres fall at 160, 340, 520
  // and so on.
  for (int i = 0; i < kMaxTasksPerLevel; ++i)
    screen->objectiveFishImage.emplace_back(taskTile(tasks, i, {160.0f + 180.0f * static_cast<float>(i), 560.0f}, screen));

  // Right: the rod panel with its change-rod button, and one bait panel per task at one place.
  const LevelController* controller = LevelController::instance.get();
  ItemPanel rod = itemPanel(canvas, "fishingRodBase", "ROD", {980, 255}, {540, 210}, {230, 115});
  // The level controller may be absent; the tool then keeps its default toolName.
  if (controller) {
    // The rod the level starts with, so the buy control opens on the right face.
    rod.tool->toolName = Utility::rodKey(controller->currentlevelObjective.fishingRod);
  }
  screen->fishingRodBase = rod.root;
  bc::Button* change =
      ui::button(canvas, "changeRodButton", "CHANGE ROD", {0.0f, 0.0f}, {980, 392}, {280, 60}, c::panelLight, 26.0f);
  kit::bind(change, ref, &ObjectiveController::ChangeRod);
  screen->changeRodButton = &change->gameObject();
  // Filled in the same order as the tiles, so one index means the same task in objectiveFishImage
  // and listBiat. The panels share one position, so two active at once would overlap.
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    ItemPanel bait = itemPanel(canvas, "listBiat" + std::to_string(i), "BAIT FOR THIS TASK", {980, 520}, {540, 160}, {120, 120});
    bait.root->addComponent<BiatObjectiveController>();
    bait.root->setActive(false);
    screen->listBiat.emplace_back(bait.root);
  }

  bc::Button* go = ui::button(canvas, "continueButton", "CONTINUE", {1.0f, 1.0f}, {-160, -52}, {280, 80}, c::buttonGreen, 36.0f);
  kit::bind(go, ref, &ObjectiveController::Continue);
  screen->continueButton = &go->gameObject();

  // Added last, after the widgets it has to cover when shown.
  screen->notEnoughCoinPopUp = kit::notEnoughCoinsPopUp(canvas, "notEnoughCoinPopUp");
}

}  // namespace brine
