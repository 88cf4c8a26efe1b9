/*
 * Reads the widget tree the way a player would see it. look() lays the interface out and settles
 * on one screen and its canvas; name searches then start at that canvas unless given another root,
 * and pressable() tests points against that same layout, so look() has to run first in each frame.
 * Searches pass over inactive objects and those marked for destruction, together with everything
 * below them. The static helpers work on what they are handed and need no screen.
 */
#include "autoplay/ScreenReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace brine::autoplay {
namespace {

// The screens by their canvases, most covering first: the video and the store lie over the
// play scene, and any screen's canvas may linger for the frame its scene is replaced in.
constexpr std::array<std::pair<Screen, std::string_view>, 8> kCanvases{{{Screen::Video, "HouseVideo"},
                                                                        {Screen::Store, "StoreCanvas"},
                                                                        {Screen::LevelResult, "LevelWinCanvas"},
                                                                        {Screen::Play, "GamePlayCanvas"},
                                                                        {Screen::Objective, "ObjectiveCanvas"},
                                                                        {Screen::LevelSelection, "LevelSelectionCanvas"},
                                                                        {Screen::MainMenu, "MenuCanvas"},
                                                                        {Screen::Splash, "SplashCanvas"}}};

// Whether the object's path (its names from the root, joined by "/") ends with "/" + name,
// read backwards up the tree rather than built: the bot asks every frame.
bool pathEndsWith(const bc::GameObject& o, std::string_view name) {
  // For "Bar/Fill" the walk compares "Fill" from its end, climbs to the parent for the slash,
  // compares "Bar", and needs one more parent for the slash in front.
  const bc::GameObject* at = &o;
  std::size_t inName = at->name().size();  // characters of at's name still to compare
  // i counts one past the name's length because position 0 stands for the leading slash. That
  // slash stops "Fill" from matching an object called "BigFill".
  for (std::size_t i = name.size() + 1; i-- > 0;) {
    const char wanted = i == 0 ? '/' : name[i - 1];
    char got;
    if (inName > 0) {
      got = at->name()[--inName];
    } else {
      // A root object has no slash before its name, so a name that spells the whole path from the
      // root does not match.
      if (!at->parent()) return false;  // the path is shorter
      at = at->parent();
      inName = at->name().size();
      got = '/';
    }
    if (got != wanted) return false;
  }
  return true;
}

bool matches(const bc::GameObject& o, std::string_view name, bool byPath) {
  return byPath ? pathEndsWith(o, name) : o.name() == name;
}

// Depth first, parent before children. It checks only the object and what lies below it; the
// caller must make sure that the ancestors are active.
bc::GameObject* findShown(bc::GameObject& o, std::string_view name, bool byPath) {
  if (!o.activeSelf() || o.isMarkedForDestroy()) return nullptr;
  if (matches(o, name, byPath)) return &o;
  for (int i = 0; i < o.childCount(); ++i)
    if (bc::GameObject* found = findShown(*o.child(i), name, byPath)) return found;
  return nullptr;
}

// State shared by the whole recursion of findAllShown. found needs a slot for each name, all null
// at the start, and missing must equal the number of names.
struct Search {
  std::span<const std::string_view> names;
  std::span<bc::GameObject*> found;
  std::uint64_t byPath = 0;  // bit i: names[i] is matched by path
  std::size_t missing = 0;
};

// Fills the names not found yet with their first match in tree order; false once all are found.
bool findAllShown(bc::GameObject& o, Search& s) {
  // A hidden object closes only its own branch, so the answer is still true and the walk goes on
  // with its siblings.
  if (!o.activeSelf() || o.isMarkedForDestroy()) return true;
  for (std::size_t i = 0; i < s.names.size(); ++i)
    if (!s.found[i] && matches(o, s.names[i], (s.byPath >> i) & 1u)) {
      // The first match is kept, as filled slots are skipped. One object may fill several slots,
      // for instance by plain name and by path.
      s.found[i] = &o;
      // This false passes up through every level of the recursion and ends the walk early.
      if (--s.missing == 0) return false;
    }
  for (int i = 0; i < o.childCount(); ++i)
    if (!findAllShown(*o.child(i), s)) return false;
  return true;
}

// Begins with the object itself and returns the nearest canvas above it.
bc::Canvas* canvasOf(bc::GameObject& o) {
  for (bc::GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<bc::Canvas>()) return c;
  return nullptr;
}
}  // namespace

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::None: return "no screen";
    case Screen::Loading: return "loading";
    case Screen::Splash: return "splash";
    case Screen::MainMenu: return "main menu";
    case Screen::LevelSelection: return "level selection";
    case Screen::Objective: return "objective screen";
    case Screen::Play: return "play screen";
    case Screen::LevelResult: return "level result";
    case Screen::Store: return "store";
    case Screen::Video: return "video";
  }
  // Reached only for a value outside the enum. With no default case, a compiler can warn when a
  // new screen is not handled above.
  return "?";
}

void ScreenReader::look() {
  // Cleared first, so that an early return leaves no screen or canvas from the frame before.
  screen_ = Screen::None;
  canvas_.reset();
  bc::UiSystem* ui = bc::UiSystem::current();
  if (!ui) return;
  // The bot changes no widget before the UI takes this frame's input, so that layout is this one.
  ui->layoutForInput();
  bc::GameObject* fade = nullptr;
  for (bc::Canvas* c : ui->canvases())
    if (c->gameObject().name() == "FadeCanvas") fade = &c->gameObject();
  // A shown fade image outranks all other canvases. canvas_ stays null, so searches without a root
  // find nothing while loading.
  if (fade && findShown(*fade, "fadeImage", false)) {
    screen_ = Screen::Loading;
    return;
  }
  // The outer loop goes through kCanvases, so its order decides and not that of the UI's canvases:
  // with StoreCanvas and GamePlayCanvas both present, the screen is Store.
  for (const auto& [screen, canvasName] : kCanvases)
    for (bc::Canvas* c : ui->canvases())
      if (c->gameObject().name() == canvasName && !c->gameObject().isMarkedForDestroy()) {
        screen_ = screen;
        canvas_ = &c->gameObject();
        return;
      }
}

bc::GameObject* ScreenReader::shown(std::string_view name, bc::GameObject* root) const {
  bc::GameObject* from = root ? root : canvas_.get();
  // This covers the ancestors of the starting object, which findShown does not look at.
  if (!from || !from->activeInHierarchy()) return nullptr;
  return findShown(*from, name, name.find('/') != std::string_view::npos);
}

void ScreenReader::shown(std::span<const std::string_view> names, std::span<bc::GameObject*> found,
                         bc::GameObject* root) const {
  // Cleared before any return, so each slot is either a match from this call or null. found must
  // be at least as long as names.
  std::fill(found.begin(), found.end(), nullptr);
  bc::GameObject* from = root ? root : canvas_.get();
  if (!from || names.empty() || !from->activeInHierarchy()) return;
  // Shifting a 64-bit value by 64 or more is undefined, so longer lists fall back to single
  // searches.
  if (names.size() > 64) {  // more than the mask holds: one walk a name
    for (std::size_t i = 0; i < names.size(); ++i) found[i] = shown(names[i], root);
    return;
  }
  Search s{names, found, 0, names.size()};
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find('/') != std::string_view::npos) s.byPath |= std::uint64_t{1} << i;
  findAllShown(*from, s);
}

// point may be written even when the answer is false, so use it only after true.
bool ScreenReader::pressable(bc::GameObject& object, glm::vec2& point) const {
  auto* button = object.getComponent<bc::Button>();
  auto* rect = object.getComponent<bc::UiRect>();
  bc::Canvas* canvas = canvasOf(object);
  bc::Engine* engine = bc::Engine::current();
  bc::UiSystem* ui = bc::UiSystem::current();
  if (!button || !rect || !canvas || !engine || !ui || !button->isActiveAndEnabled() || !button->interactable) return false;
  // An empty rectangle has no middle worth testing.
  if (rect->rect.w <= 0.0f || rect->rect.h <= 0.0f) return false;  // not laid out yet
  point = bc::UiSystem::toScreen(*canvas, rect->rect.center(), engine->screen());
  // The graphic found at the middle has to lead back to this very button; anything else lying over
  // that point makes it unpressable.
  return bc::UiSystem::selectableOf(ui->graphicAt(point)) == button;  // laid out by look()
}

bc::Button* ScreenReader::pressable(std::string_view name, glm::vec2& point, bc::GameObject* root) const {
  bc::GameObject* o = shown(name, root);
  // Only the first shown match is tested. If it cannot be pressed, a later object of the same name
  // is not tried.
  return o && pressable(*o, point) ? o->getComponent<bc::Button>() : nullptr;
}

std::string ScreenReader::label(std::string_view name, bc::GameObject* root) const { return labelOf(shown(name, root)); }

std::string ScreenReader::labelOf(const bc::GameObject* shownObject) {
  auto* text = shownObject ? shownObject->getComponent<bc::Text>() : nullptr;
  return text ? text->text : std::string();
}

std::optional<float> ScreenReader::handleReading(const bc::Slider& slider) {
  bc::GameObject* handle = slider.handleRect.get();
  bc::GameObject* area = handle ? handle->parent() : nullptr;
  auto* handleRect = handle ? handle->getComponent<bc::UiRect>() : nullptr;
  auto* areaRect = area ? area->getComponent<bc::UiRect>() : nullptr;
  // Besides missing parts, this rules out an area without width or height, which would mean
  // dividing by zero below.
  if (!handleRect || !areaRect || areaRect->rect.w <= 0.0f || areaRect->rect.h <= 0.0f) return std::nullopt;
  const glm::vec2 c = handleRect->rect.center();
  const bc::UiRectF& a = areaRect->rect;
  float t = 0.0f;
  // With an area at x = 100, 200 wide, and the handle's middle at 150, LeftToRight reads 0.25 and
  // RightToLeft 0.75. y grows downward, so BottomToTop is the reversed one. The result is not
  // clamped.
  switch (slider.direction) {
    case bc::SliderDirection::LeftToRight: t = (c.x - a.x) / a.w; break;
    case bc::SliderDirection::RightToLeft: t = 1.0f - (c.x - a.x) / a.w; break;
    case bc::SliderDirection::BottomToTop: t = 1.0f - (c.y - a.y) / a.h; break;
    case bc::SliderDirection::TopToBottom: t = (c.y - a.y) / a.h; break;
  }
  return t;
}

std::optional<int> ScreenReader::firstNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
  // No digits at all is reported as no value, which keeps it apart from a real 0.
  if (i == text.size()) return std::nullopt;
  long value = 0;
  // The number ends at the first character that is not a digit, so "1,250" gives 1. A minus sign
  // is skipped like other text, so "-5" gives 5.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000L; ++i) value = value * 10 + (text[i] - '0');
  return static_cast<int>(value);
}

}  // namespace brine::autoplay
