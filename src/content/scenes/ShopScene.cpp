/*
 * Builds the store: a page of rod tiles, a page with the video entry, and the tabs that switch
 * between them. The StoreUi component is created first and receives the pages, labels and pop-up
 * as they are made. Each rod tile carries its own BuyObjectiveTool with a key and a price, and the
 * video entry has a ShopItem, so those buttons act on their own component, not on the store.
 * Prices are read once while the rod page is built. The canvas has a raised sorting order, since
 * the store can open on top of a running play scene.
 */
#include "content/scenes/ShopScene.h"

#include <string>
#include <vector>

#include "content/Game.h"
#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "content/scenes/ProgressSceneKit.h"
#include "data/Enums.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "data/Utility.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/RodLocks.h"
#include "progress/ShopItem.h"
#include "progress/StoreUi.h"

namespace brine {
namespace {

namespace c = ui::colors;

constexpr glm::vec2 kTileSize{200, 300};
// The tile width of 200 plus a gap of 16.
constexpr float kTileSpacing = 216.0f;
constexpr int kVideoCoins = 100;
// Drawn above the play scene's canvases when the store is added over it.
constexpr int kStoreSortingOrder = 40;

// The prices the tiles charge: the level controller's (remote values included) when it exists,
// else the shipped table's, so a tile charges what its label shows.
std::vector<int32_t> rodPrices() {
  // Returned by value, so the page works on a snapshot of the list.
  if (const LevelController* controller = LevelController::instance.get()) return controller->priceRod;
  return gameTable().rodPrices;
}

// The level that must be finished before a late rod opens, for its locked face.
int unlockLevelOf(FishingRod rod) {
  // Tries 0, 1, 2... finished levels and stops at the first count that no longer holds the rod
  // back. A rod held back at 0, 1 and 2 gives 3; one that is not held back at all gives 0. The
  // level count bounds the loop, so it ends even for a rod that stays held back throughout.
  int32_t finished = 0;
  while (finished < kPlayableLevelCount && isRodHeldBack(rod, finished)) ++finished;
  return finished;
}

// A rod tile: child 3 the price label, child 4 the buy button (its child 0 the normal face, 1 the
// locked face), then the owned badge.
bc::GameObject* rodTile(bc::GameObject* strip, int index, int32_t price) {
  const auto rod = static_cast<FishingRod>(index);
  // The first tile is centred at 16 + 100 = 116 and spans 16 to 216; the next is centred at 332
  // and starts at 232, which leaves a gap of 16.
  const glm::vec2 pos{16.0f + kTileSize.x * 0.5f + kTileSpacing * static_cast<float>(index), 0.0f};
  bc::Image* back = kit::card(strip, "rod" + std::to_string(index + 1), {0.0f, 0.5f}, pos, kTileSize, c::panelLight);
  bc::GameObject* tile = &back->gameObject();
  back->raycastTarget = false;

  kit::picture(tile, "Picture", {0.5f, 0.0f}, {0, 76}, {184, 92}, "FishingRod/" + std::to_string(resourceNumber(rod)));
  ui::text(tile, "Name", displayName(rod), {0.5f, 0.0f}, {0, 152}, {184, 56}, 22.0f, c::text)->bold = true;
  kit::picture(tile, "CoinIcon", {0.5f, 0.0f}, {-56, 202}, {34, 34}, pictures::kCoin);
  // Left blank here. It has to remain the fourth child added, because it is known by index 3.
  bc::Text* priceLabel =
      ui::text(tile, "Price", "", {0.5f, 0.0f}, {22, 202}, {110, 40}, 28.0f, c::gold, bc::TextAnchor::MiddleLeft);
  priceLabel->bold = true;

  // The label is empty because the caption belongs to the two child faces below, where adding
  // Normal before Locked gives them indexes 0 and 1.
  bc::Button* buy = ui::button(tile, "buyButton", "", {0.5f, 1.0f}, {0, -38}, {170, 56}, c::buttonGreen);
  bc::GameObject* buyObject = &buy->gameObject();
  ui::text(buyObject, "Normal", "BUY", {0.5f, 0.5f}, {0, 0}, {160, 50}, 28.0f)->bold = true;
  bc::GameObject* locked = ui::node(buyObject, "Locked", {0.5f, 0.5f}, {0, 0}, {170, 56});
  bc::Image* lockedBack = ui::panel(locked, "Back", {0.25f, 0.28f, 0.32f, 1.0f}, 0.0f, 16.0f);
  // Lets a press on the locked face's background through to the button under it.
  lockedBack->raycastTarget = false;
  kit::picture(locked, "LockIcon", {0.0f, 0.5f}, {28, 0}, {40, 40}, pictures::kLock);
  ui::text(locked, "Text", "LEVEL " + std::to_string(unlockLevelOf(rod)), {0.0f, 0.5f}, {104, 0}, {110, 44}, 22.0f)->bold = true;
  locked->setActive(false);

  // Same place and size as the buy button, so just one of the two should be active. Here the buy
  // button starts active and this badge hidden, unlike the objective screen's panels, where both
  // start hidden.
  bc::Image* owned = ui::image(tile, "equippedButton", {0.13f, 0.45f, 0.25f, 1.0f}, {0.5f, 1.0f}, {0, -38}, {170, 56}, 16.0f);
  owned->raycastTarget = false;
  kit::picture(&owned->gameObject(), "Tick", {0.0f, 0.5f}, {26, 0}, {38, 38}, pictures::kTick);
  ui::text(&owned->gameObject(), "Text", "OWNED", {0.0f, 0.5f}, {100, 0}, {110, 44}, 24.0f)->bold = true;
  owned->gameObject().setActive(false);

  auto* tool = tile->addComponent<BuyObjectiveTool>();
  // The key comes from the same function that the objective screen uses for its rod panel, so both
  // name a rod in the same way.
  tool->toolName = Utility::rodKey(rod);
  tool->toolprice = price;
  tool->buyButton = buyObject;
  tool->equippedButton = &owned->gameObject();
  kit::bind(buy, bc::Ref<BuyObjectiveTool>(tool), &BuyObjectiveTool::Buy);
  return tile;
}

// Page 0: title, hint, frame, then the strip whose content holds the twenty tiles.
bc::GameObject* rodsPage(bc::GameObject* window, StoreUi* store) {
  bc::GameObject* page = ui::node(window, "shopList0", {0.5f, 0.0f}, {0, 400}, {1200, 470});
  ui::text(page, "Title", "RODS", {0.0f, 0.0f}, {90, 24}, {160, 44}, 32.0f, c::gold, bc::TextAnchor::MiddleLeft)->bold = true;
  ui::text(page, "Hint", "Stronger rods make the fight easier. Drag to see them all.", {1.0f, 0.0f}, {-330, 24}, {620, 40}, 24.0f,
           {0.8f, 0.9f, 1.0f, 1.0f}, bc::TextAnchor::MiddleRight);
  bc::Image* frame = ui::image(page, "Frame", {0.0f, 0.0f, 0.0f, 0.25f}, {0.5f, 0.0f}, {0, 250}, {1180, 350}, 20.0f);
  frame->raycastTarget = false;
  // One leading gap plus a full spacing per tile. With twenty tiles this is 16 + 216 * 20 = 4336;
  // the last tile ends at 4320, so the right margin is 16 too.
  const float contentWidth = 16.0f + kTileSpacing * static_cast<float>(kFishingRodCount);
  bc::ScrollView* strip = ui::scrollView(page, "RodStrip", {0.5f, 0.0f}, {0, 250}, {1160, 330}, {contentWidth, 330});
  const std::vector<int32_t> prices = rodPrices();
  for (int i = 0; i < kFishingRodCount; ++i) {
    // The price list may be shorter than the rod list; a rod past its end gets 0 instead of an
    // out-of-range read.
    const int32_t price = i < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(i)] : 0;
    bc::GameObject* tile = rodTile(strip->content.get(), i, price);
    // The store keeps direct references to these three tiles. They are picked by enum value, so
    // they follow the rods if the enum order changes.
    if (i == static_cast<int>(FishingRod::COPPER_FISHING_ROD)) store->rod8 = tile;
    if (i == static_cast<int>(FishingRod::GOBLIN_ROD)) store->rod15 = tile;
    if (i == static_cast<int>(FishingRod::TRIGGER_ROD)) store->rod20 = tile;
  }
  return page;
}

// Page 1: the video entry.
bc::GameObject* coinsPage(bc::GameObject* window) {
  bc::GameObject* page = ui::node(window, "shopList1", {0.5f, 0.0f}, {0, 400}, {1200, 470});
  ui::text(page, "Title", "FREE COINS", {0.0f, 0.0f}, {140, 24}, {260, 44}, 32.0f, c::gold, bc::TextAnchor::MiddleLeft)->bold =
      true;
  bc::Image* back = kit::card(page, "WatchVideo", {0.5f, 0.0f}, {0, 250}, {560, 300}, c::panelLight);
  back->raycastTarget = false;
  bc::GameObject* entry = &back->gameObject();
  kit::picture(entry, "VideoIcon", {0.0f, 0.0f}, {110, 110}, {130, 130}, pictures::kVideo);
  ui::text(entry, "Caption", "Watch a short video", {0.0f, 0.0f}, {370, 70}, {320, 44}, 28.0f);
  kit::picture(entry, "CoinIcon", {0.0f, 0.0f}, {244, 140}, {54, 54}, pictures::kCoin);
  bc::Text* coins =
      ui::text(entry, "coinText", "", {0.0f, 0.0f}, {390, 140}, {240, 56}, 40.0f, c::gold, bc::TextAnchor::MiddleLeft);
  coins->bold = true;
  bc::Button* watch = ui::button(entry, "Buy", "WATCH", {0.5f, 1.0f}, {0, -56}, {260, 76}, c::buttonGreen, 34.0f);

  auto* item = entry->addComponent<ShopItem>();
  item->itemName = "WatchVideo";
  item->coinAmount = kVideoCoins;
  item->coinText = coins;
  kit::bind(watch, bc::Ref<ShopItem>(item), &ShopItem::Buy);
  // The rods page stays active, which matches the first tab being lit when the store opens.
  page->setActive(false);
  return page;
}

}  // namespace

void buildShopScene(bc::Scene&) {
  auto* store = bc::GameObject::create("StoreUi")->addComponent<StoreUi>();
  bc::Ref<StoreUi> ref = store;
  bc::GameObject* canvas = kit::screenCanvas("StoreCanvas", kStoreSortingOrder);

  // Over the play scene: a reminder that the run is only paused.
  bc::Image* bg = ui::image(canvas, "bg", {0.0f, 0.0f, 0.0f, 0.45f}, {0.5f, 1.0f}, {0, -26}, {520, 40}, 20.0f);
  bg->raycastTarget = false;
  ui::text(&bg->gameObject(), "Text", "Your fishing run is paused", {0.5f, 0.5f}, {0, 0}, {500, 36}, 22.0f,
           {0.85f, 0.92f, 1.0f, 1.0f});
  // Hidden by default; the store holds the object so that it can be switched on.
  bg->gameObject().setActive(false);
  store->bg = &bg->gameObject();

  kit::bind(ui::button(canvas, "Back", "BACK", {0.0f, 0.0f}, {100, 52}, {160, 66}, c::buttonBlue, 28.0f), ref, &StoreUi::Back);
  bc::Text* title = ui::text(canvas, "Title", "STORE", {0.5f, 0.0f}, {0, 52}, {500, 80}, 60.0f, c::text);
  title->bold = true;
  title->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  title->outlineWidth = 4.0f;
  store->totalCoinText = kit::coinCounter(canvas, {1.0f, 0.0f}, {-140, 52});

  // The tab of the page on show is lit.
  const char* tabNames[] = {"RODS", "FREE COINS"};
  // Holds each tab button's graphic, which is what gets recoloured. The Ref becomes null if the
  // image is destroyed.
  std::vector<bc::Ref<bc::Image>> tabs;
  for (int i = 0; i < 2; ++i)
    tabs.emplace_back(ui::button(canvas, "ActiveRespectivePage" + std::to_string(i), tabNames[i], {0.5f, 0.0f},
                                 {-140.0f + 280.0f * static_cast<float>(i), 130}, {260, 62}, i == 0 ? c::button : c::panelLight,
                                 28.0f)
                          ->targetGraphic);
  // A second loop is needed because each handler copies the tabs vector when it is bound. Binding
  // inside the first loop would give tab 0 a copy without tab 1, and it could not dim it. The
  // button is found again through its graphic, so the graphic must sit on the button's own object.
  for (int i = 0; i < 2; ++i)
    kit::bindCall(tabs[static_cast<std::size_t>(i)]->gameObject().getComponent<bc::Button>(), ref, [i, tabs](StoreUi& s) {
      s.ActiveRespectivePage(i);
      // Repaints every tab, not just the pressed one: pressing tab 1 lights it and returns tab 0
      // to the plain colour.
      for (std::size_t k = 0; k < tabs.size(); ++k)
        if (tabs[k]) tabs[k]->color = static_cast<int>(k) == i ? c::button : c::panelLight;
    });

  bc::GameObject* window = ui::fill(canvas, "Pages");
  // The order must match tabNames, because a tab passes its own index as the page number: 0 for
  // rods, 1 for coins.
  store->shopList.emplace_back(rodsPage(window, store));
  store->shopList.emplace_back(coinsPage(window));

  // Comes after the pages so that it covers them when shown.
  store->notenoughCoin = kit::notEnoughCoinsPopUp(canvas, "notenoughCoin");
}

}  // namespace brine
