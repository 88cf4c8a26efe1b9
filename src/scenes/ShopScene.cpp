#include "scenes/ShopScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/Game.h"
#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "scenes/ProgressSceneKit.h"
#include "data/Enums.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/ui/FocusScope.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/RodLocks.h"
#include "progress/ShopItem.h"
#include "progress/StoreUi.h"
#include "shell/AdMob.h"
#include "shell/GameServices.h"

namespace brine {
namespace {

namespace c = ui::colors;

constexpr glm::vec2 kTileSize{200, 300};
constexpr float kTileSpacing = 216.0f;
constexpr int kVideoCoins = 100;
// Drawn above the play scene's canvases when the store is added over it.
constexpr int kStoreSortingOrder = 40;
// Pages keep this much of the canvas free at each side, whatever the screen's shape.
constexpr float kPageMargin = 40.0f;
constexpr glm::vec4 kWindow{c::panel.x, c::panel.y, c::panel.z, 1.0f};
constexpr glm::vec4 kUnavailable{0.42f, 0.46f, 0.50f, 1.0f};
constexpr glm::vec4 kHintText{0.80f, 0.90f, 1.0f, 1.0f};

// The prices the tiles charge: the level controller's (remote values included) when it exists,
// else the shipped table's, so a tile charges what its label shows.
std::vector<int32_t> rodPrices() {
  if (const LevelController* controller = LevelController::instance.get()) return controller->priceRod;
  return gameTable().rodPrices;
}

// The level that must be finished before a late rod opens, for its locked face.
int unlockLevelOf(FishingRod rod) {
  int32_t finished = 0;
  while (finished < kPlayableLevelCount && isRodHeldBack(rod, finished)) ++finished;
  return finished;
}

// A free rod reads "FREE" alone: a coin beside it would look like a price. Runs once the store
// has written the labels.
class FreePriceLook : public bc::Behaviour {
 public:
  bc::Ref<bc::Text> price;
  bc::Ref<bc::GameObject> coin;

  void start() override {
    if (!price || price->text != "FREE") return;
    if (coin) coin->setActive(false);
    price->alignment = bc::TextAnchor::MiddleCenter;
    glm::vec3 p = price->gameObject().transform().localPosition();
    p.x = 0.0f;
    price->gameObject().transform().setLocalPosition(p);
  }
};

// Says beside the video entry why a press would do nothing now (no network, no video ready) and
// greys its button meanwhile; the press itself stays the entry's own.
class VideoAvailability : public bc::Behaviour {
 public:
  bc::Ref<bc::Text> status;
  bc::Ref<bc::Image> watchFace;
  glm::vec4 readyColour{1.0f};

  void start() override { refresh(); }
  void update() override {
    // Reachability asks the system: twice a second is often enough.
    sinceCheck_ += bc::Time::unscaledDeltaTime();
    if (sinceCheck_ >= 0.5f) refresh();
  }

 private:
  enum class State { Unknown, Ready, Offline, NotReady };

  void refresh() {
    sinceCheck_ = 0.0f;
    const GameServices& s = services();
    State now = State::Ready;
    if (!s.reachability || !s.reachability->isOnline()) now = State::Offline;
    else if (!s.rewardedVideo || !s.rewardedVideo->isReady(AdMob::kPlacement)) now = State::NotReady;
    if (now == shown_) return;
    shown_ = now;
    if (status) {
      status->text = now == State::Offline    ? "Videos need an internet connection."
                     : now == State::NotReady ? "Getting the next video ready..."
                                              : "";
    }
    if (watchFace) watchFace->color = now == State::Ready ? readyColour : kUnavailable;
  }

  State shown_ = State::Unknown;
  float sinceCheck_ = 0.0f;
};

// "+100" under the balance for a moment whenever it grows, so a reward is seen to arrive.
class CoinGainFlash : public bc::Behaviour {
 public:
  bc::Ref<bc::Text> label;
  static constexpr float kSeconds = 1.8f;

  void start() override {
    if (label) label->gameObject().setActive(false);
  }
  void update() override {
    const StoreUi* store = StoreUi::instance.get();
    if (!store || !label) return;
    const int32_t balance = store->TotalCoin();
    // The store reads the stored balance in its own start: the first frame only takes note.
    if (!primed_ || balance < seen_) {
      primed_ = true;
      seen_ = balance;
    } else if (balance > seen_) {
      label->text = "+" + std::to_string(balance - seen_) + " coins";
      seen_ = balance;
      left_ = kSeconds;
      label->gameObject().setActive(true);
    }
    if (left_ <= 0.0f) return;
    left_ -= bc::Time::unscaledDeltaTime();
    label->color.a = std::clamp(left_ / (kSeconds * 0.4f), 0.0f, 1.0f);
    if (left_ <= 0.0f) label->gameObject().setActive(false);
  }

 private:
  int32_t seen_ = 0;
  float left_ = 0.0f;
  bool primed_ = false;
};

// The mouse wheel walks the rod strip a tile a notch, for players without a touch screen.
class WheelScroll : public bc::Behaviour {
 public:
  bc::Ref<bc::ScrollView> strip;

  void update() override {
    const float wheel = bc::input().scrollDelta();
    bc::ScrollView* s = strip.get();
    if (wheel == 0.0f || !s || !s->content) return;
    auto* view = s->gameObject().getComponent<bc::UiRect>();
    auto* content = s->content->getComponent<bc::UiRect>();
    if (!view || !content) return;
    const float range = std::max(0.0f, content->rect.w - view->rect.w);
    glm::vec3 p = content->transform().localPosition();
    p.x = std::clamp(p.x + wheel * kTileSpacing, -range, 0.0f);
    content->transform().setLocalPosition(p);
  }
};

// A rod tile: child 3 the price label, child 4 the buy button (its child 0 the normal face, 1 the
// locked face), then the owned badge.
bc::GameObject* rodTile(bc::GameObject* strip, bc::ScrollView* scroll, int index, int32_t price) {
  const auto rod = static_cast<FishingRod>(index);
  const glm::vec2 pos{16.0f + kTileSize.x * 0.5f + kTileSpacing * static_cast<float>(index), 0.0f};
  bc::Image* back = kit::card(strip, "rod" + std::to_string(index + 1), {0.0f, 0.5f}, pos, kTileSize, c::panelLight);
  bc::GameObject* tile = &back->gameObject();
  back->raycastTarget = false;

  kit::picture(tile, "Picture", {0.5f, 0.0f}, {0, 76}, {184, 92}, "FishingRod/" + std::to_string(resourceNumber(rod)));
  ui::text(tile, "Name", displayName(rod), {0.5f, 0.0f}, {0, 152}, {184, 56}, 22.0f, c::text)->bold = true;
  // Coin, then the amount, with a clear gap between them.
  bc::Image* coin = kit::picture(tile, "CoinIcon", {0.5f, 0.0f}, {-62, 202}, {34, 34}, pictures::kCoin);
  bc::Text* priceLabel =
      ui::text(tile, "Price", "", {0.5f, 0.0f}, {29, 202}, {116, 40}, 28.0f, c::gold, bc::TextAnchor::MiddleLeft);
  priceLabel->bold = true;

  bc::Image* buyFace = ui::image(tile, "buyButton", c::buttonGreen, {0.5f, 1.0f}, {0, -38}, {170, 56}, 56.0f * 0.3f);
  buyFace->outlineColor = {0.0f, 0.0f, 0.0f, 0.25f};
  buyFace->outlineWidth = 3.0f;
  bc::GameObject* buyObject = &buyFace->gameObject();
  auto* buy = buyObject->addComponent<kit::StripButton>();
  buy->targetGraphic = buyFace;
  buy->strip = scroll;
  ui::text(buyObject, "Normal", "BUY", {0.5f, 0.5f}, {0, 0}, {160, 50}, 28.0f)->bold = true;
  bc::GameObject* locked = ui::node(buyObject, "Locked", {0.5f, 0.5f}, {0, 0}, {170, 56});
  bc::Image* lockedBack = ui::panel(locked, "Back", {0.25f, 0.28f, 0.32f, 1.0f}, 0.0f, 16.0f);
  lockedBack->raycastTarget = false;
  kit::picture(locked, "LockIcon", {0.0f, 0.5f}, {26, 0}, {36, 36}, pictures::kLock);
  ui::text(locked, "Text", "LEVEL " + std::to_string(unlockLevelOf(rod)), {0.0f, 0.5f}, {102, 9}, {116, 28}, 21.0f)->bold = true;
  // It opens once that level is won, not when it is reached: say so above the number.
  ui::text(locked, "Caption", "FINISH", {0.0f, 0.5f}, {102, -13}, {116, 20}, 15.0f, {0.8f, 0.86f, 0.92f, 1.0f})->bold = true;
  locked->setActive(false);

  bc::Image* owned = ui::image(tile, "equippedButton", {0.13f, 0.45f, 0.25f, 1.0f}, {0.5f, 1.0f}, {0, -38}, {170, 56}, 16.0f);
  owned->raycastTarget = false;
  kit::picture(&owned->gameObject(), "Tick", {0.0f, 0.5f}, {26, 0}, {38, 38}, pictures::kTick);
  ui::text(&owned->gameObject(), "Text", "OWNED", {0.0f, 0.5f}, {100, 0}, {110, 44}, 24.0f)->bold = true;
  owned->gameObject().setActive(false);

  auto* tool = tile->addComponent<BuyObjectiveTool>();
  tool->toolName = Utility::rodKey(rod);
  tool->toolprice = price;
  tool->buyButton = buyObject;
  tool->equippedButton = &owned->gameObject();
  kit::bind(buy, bc::Ref<BuyObjectiveTool>(tool), &BuyObjectiveTool::Buy);

  auto* look = tile->addComponent<FreePriceLook>();
  look->price = priceLabel;
  look->coin = &coin->gameObject();
  return tile;
}

// Page 0: title, hint, frame, then the strip whose content holds the twenty tiles.
bc::GameObject* rodsPage(bc::GameObject* window, StoreUi* store) {
  bc::GameObject* page = ui::node(window, "shopList0", {0.5f, 0.0f}, {0, 400}, {1200, 470});
  ui::spanWidth(page, kPageMargin, kPageMargin);
  ui::text(page, "Title", "RODS", {0.0f, 0.0f}, {90, 24}, {160, 44}, 32.0f, c::gold, bc::TextAnchor::MiddleLeft)->bold = true;
  ui::text(page, "Hint", "Stronger rods make the fight easier. Drag to see them all.", {1.0f, 0.0f}, {-330, 24}, {620, 40}, 24.0f,
           kHintText, bc::TextAnchor::MiddleRight);
  bc::Image* frame = ui::image(page, "Frame", {0.0f, 0.0f, 0.0f, 0.25f}, {0.5f, 0.0f}, {0, 250}, {1180, 350}, 20.0f);
  frame->raycastTarget = false;
  ui::spanWidth(&frame->gameObject(), 10.0f, 10.0f);
  const float contentWidth = 16.0f + kTileSpacing * static_cast<float>(kFishingRodCount);
  bc::ScrollView* strip = ui::scrollView(page, "RodStrip", {0.5f, 0.0f}, {0, 250}, {1160, 330}, {contentWidth, 330});
  ui::spanWidth(&strip->gameObject(), 20.0f, 20.0f);
  strip->gameObject().addComponent<WheelScroll>()->strip = strip;
  const std::vector<int32_t> prices = rodPrices();
  for (int i = 0; i < kFishingRodCount; ++i) {
    const int32_t price = i < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(i)] : 0;
    bc::GameObject* tile = rodTile(strip->content.get(), strip, i, price);
    if (i == static_cast<int>(FishingRod::COPPER_FISHING_ROD)) store->rod8 = tile;
    if (i == static_cast<int>(FishingRod::GOBLIN_ROD)) store->rod15 = tile;
    if (i == static_cast<int>(FishingRod::TRIGGER_ROD)) store->rod20 = tile;
  }
  return page;
}

// Page 1: the video entry. Its row reads left to right: the video, what it pays (coin, then the
// amount, apart), and the button.
bc::GameObject* coinsPage(bc::GameObject* window) {
  bc::GameObject* page = ui::node(window, "shopList1", {0.5f, 0.0f}, {0, 400}, {1200, 470});
  ui::spanWidth(page, kPageMargin, kPageMargin);
  ui::text(page, "Title", "FREE COINS", {0.0f, 0.0f}, {140, 24}, {260, 44}, 32.0f, c::gold, bc::TextAnchor::MiddleLeft)->bold =
      true;
  bc::Image* back = kit::card(page, "WatchVideo", {0.5f, 0.0f}, {0, 240}, {620, 280}, c::panelLight);
  back->raycastTarget = false;
  bc::GameObject* entry = &back->gameObject();
  kit::picture(entry, "VideoIcon", {0.0f, 0.0f}, {110, 112}, {128, 128}, pictures::kVideo);
  ui::text(entry, "Caption", "Watch a short video", {0.0f, 0.0f}, {410, 68}, {360, 44}, 28.0f);
  kit::picture(entry, "CoinIcon", {0.0f, 0.0f}, {290, 132}, {52, 52}, pictures::kCoin);
  bc::Text* coins =
      ui::text(entry, "coinText", "", {0.0f, 0.0f}, {460, 132}, {260, 56}, 40.0f, c::gold, bc::TextAnchor::MiddleLeft);
  coins->bold = true;
  bc::Button* watch = ui::button(entry, "Buy", "WATCH", {0.5f, 1.0f}, {0, -52}, {260, 72}, c::buttonGreen, 34.0f);
  bc::Text* status = ui::text(page, "VideoStatus", "", {0.5f, 0.0f}, {0, 410}, {900, 40}, 26.0f, kHintText);

  auto* item = entry->addComponent<ShopItem>();
  item->itemName = "WatchVideo";
  item->coinAmount = kVideoCoins;
  item->coinText = coins;
  kit::bind(watch, bc::Ref<ShopItem>(item), &ShopItem::Buy);
  auto* availability = entry->addComponent<VideoAvailability>();
  availability->status = status;
  availability->watchFace = watch->targetGraphic;
  availability->readyColour = c::buttonGreen;
  page->setActive(false);
  return page;
}

// Shows page `i` and lights its tab.
void showPage(StoreUi& store, const std::vector<bc::Ref<bc::Image>>& tabs, int i) {
  store.ActiveRespectivePage(i);
  for (std::size_t k = 0; k < tabs.size(); ++k)
    if (tabs[k]) tabs[k]->color = static_cast<int>(k) == i ? c::button : c::panelLight;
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
  bg->gameObject().setActive(false);
  store->bg = &bg->gameObject();

  bc::Button* back = ui::button(canvas, "Back", "BACK", {0.0f, 0.0f}, {100, 52}, {160, 66}, c::buttonBlue, 28.0f);
  kit::bind(back, ref, &StoreUi::Back);
  bc::addFocusScope(*canvas, nullptr, back)->modal = false;
  bc::Text* title = ui::text(canvas, "Title", "STORE", {0.5f, 0.0f}, {0, 52}, {500, 80}, 60.0f, c::text);
  title->bold = true;
  title->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  title->outlineWidth = 4.0f;
  store->totalCoinText = kit::coinCounter(canvas, {1.0f, 0.0f}, {-140, 52});
  auto* flash = canvas->addComponent<CoinGainFlash>();
  flash->label = ui::text(canvas, "CoinGain", "", {1.0f, 0.0f}, {-140, 106}, {220, 36}, 26.0f, c::gold);
  flash->label->bold = true;
  flash->label->outlineColor = {0.0f, 0.0f, 0.0f, 0.5f};
  flash->label->outlineWidth = 2.0f;

  // The tab of the page on show is lit.
  const char* tabNames[] = {"RODS", "FREE COINS"};
  std::vector<bc::Ref<bc::Image>> tabs;
  for (int i = 0; i < 2; ++i)
    tabs.emplace_back(ui::button(canvas, "ActiveRespectivePage" + std::to_string(i), tabNames[i], {0.5f, 0.0f},
                                 {-140.0f + 280.0f * static_cast<float>(i), 130}, {260, 62}, i == 0 ? c::button : c::panelLight,
                                 28.0f)
                          ->targetGraphic);
  for (int i = 0; i < 2; ++i)
    kit::bindCall(tabs[static_cast<std::size_t>(i)]->gameObject().getComponent<bc::Button>(), ref,
                  [i, tabs](StoreUi& s) { showPage(s, tabs, i); });

  bc::GameObject* window = ui::fill(canvas, "Pages");
  store->shopList.emplace_back(rodsPage(window, store));
  store->shopList.emplace_back(coinsPage(window));

  // Too few coins for a rod: besides OK, a way straight to the coins the store gives.
  bc::GameObject* popUp = kit::notEnoughCoinsPopUp(canvas, "notenoughCoin");
  store->notenoughCoin = popUp;
  if (bc::GameObject* popUpWindow = popUp->find("Window")) {
    if (auto* box = popUpWindow->getComponent<bc::Image>()) box->color = kWindow;
    if (bc::GameObject* ok = popUpWindow->find("ClosePopUp")) {
      glm::vec3 p = ok->transform().localPosition();
      p.x = -125.0f;
      ok->transform().setLocalPosition(p);
    }
    bc::Button* freeCoins =
        ui::button(popUpWindow, "ShowFreeCoins", "FREE COINS", {0.5f, 1.0f}, {125, -55}, {220, 70}, c::buttonGreen, 28.0f);
    bc::Ref<bc::GameObject> popUpRef = popUp;
    kit::bindCall(freeCoins, ref, [tabs, popUpRef](StoreUi& s) {
      if (popUpRef) popUpRef->setActive(false);
      showPage(s, tabs, 1);
    });
  }
}

}  // namespace brine
