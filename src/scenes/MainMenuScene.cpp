#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "scenes/SplashScene.h"
#include "data/LevelController.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/services/AccountClient.h"
#include "platform/ui/FocusScope.h"
#include "shell/AccountPanel.h"
#include "shell/FireBaseController.h"
#include "shell/JournalPanel.h"
#include "shell/ControlsPanel.h"
#include "shell/PanelWhoosh.h"
#include "shell/PlayOptionsPanel.h"
#include "shell/PracticePanel.h"
#include "shell/MainMenu.h"
#include "shell/RateApp.h"
#include "shell/SaveCodePanel.h"
#include "shell/SaveNotice.h"

namespace brine {
namespace {

namespace c = ui::colors;

// Windows are opaque, so the title and buttons of the menu never show through their text.
constexpr glm::vec4 kWindow{c::panel.x, c::panel.y, c::panel.z, 1.0f};
// A button that backs out: plain slate, apart from the action beside it yet clear on a window.
constexpr glm::vec4 kQuietButton{0.40f, 0.46f, 0.53f, 1.0f};
constexpr glm::vec4 kHintText{0.75f, 0.85f, 0.95f, 1.0f};

// --- switch pictures ---------------------------------------------------------------------------

// Inside test in picture units: the picture is `aspect` units wide and 1 unit high, y down.
using Shape = std::function<bool(float x, float y)>;

struct Rgba {
  float r, g, b, a;
};

// Paints the shapes in order over a clear picture `aspect` times as wide as it is high, four
// samples a pixel for soft edges.
bc::TexturePtr paint(const char* name, float aspect, const std::vector<std::pair<Shape, Rgba>>& layers) {
  constexpr int kHeight = 96;
  const int width = static_cast<int>(std::lround(kHeight * aspect));
  auto picture = std::make_shared<bc::Texture>(width, kHeight);
  picture->name = name;
  auto& px = picture->pixels();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int s = 0; s < 4; ++s) {
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kHeight;
        const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kHeight;
        Rgba colour{0, 0, 0, 0};
        for (const auto& [shape, fill] : layers)
          if (shape(u, v)) {
            // "over" compositing of a layer onto what is below it
            const float k = fill.a, keep = 1.0f - k;
            colour = {fill.r * k + colour.r * keep, fill.g * k + colour.g * keep, fill.b * k + colour.b * keep, k + colour.a * keep};
          }
        r += colour.r;
        g += colour.g;
        b += colour.b;
        a += colour.a;
      }
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      // Straight alpha: average colour of the covered samples.
      const float cover = a > 0.0f ? a : 1.0f;
      px[i] = static_cast<std::uint8_t>(std::clamp(r / cover, 0.0f, 1.0f) * 255.0f);
      px[i + 1] = static_cast<std::uint8_t>(std::clamp(g / cover, 0.0f, 1.0f) * 255.0f);
      px[i + 2] = static_cast<std::uint8_t>(std::clamp(b / cover, 0.0f, 1.0f) * 255.0f);
      px[i + 3] = static_cast<std::uint8_t>(std::clamp(a / 4.0f, 0.0f, 1.0f) * 255.0f);
    }
  return picture;
}

Shape disc(float cx, float cy, float radius) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}
Shape ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) { return std::pow((x - cx) / rx, 2.0f) + std::pow((y - cy) / ry, 2.0f) <= 1.0f; };
}
Shape ring(float cx, float cy, float rx, float ry, float width) {
  return [=](float x, float y) {
    const auto inside = [&](float ax, float ay) { return std::pow((x - cx) / ax, 2.0f) + std::pow((y - cy) / ay, 2.0f) <= 1.0f; };
    return inside(rx, ry) && !inside(rx - width, ry - width);
  };
}
Shape box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// A band of `halfWidth` around the segment (x0,y0)-(x1,y1), with round ends.
Shape stroke(float x0, float y0, float x1, float y1, float halfWidth) {
  return [=](float x, float y) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return ex * ex + ey * ey <= halfWidth * halfWidth;
  };
}
// A pill from x0 to x1, as high as the picture less `inset` above and below.
Shape pill(float x0, float x1, float inset) { return stroke(x0 + 0.5f - inset, 0.5f, x1 - 0.5f + inset, 0.5f, 0.5f - inset); }
// Part of a ring around (cx, cy), on the right of it only.
Shape arc(float cx, float cy, float radius, float halfWidth, float halfAngle) {
  return [=](float x, float y) {
    const float d = std::hypot(x - cx, y - cy);
    const float angle = std::atan2(y - cy, x - cx);
    return std::abs(d - radius) <= halfWidth && std::abs(angle) <= halfAngle;
  };
}
Shape triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    const auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
    const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  };
}
// A glyph drawn for the unit square, moved to centre (cx, cy) and scaled by `k`.
Shape placed(Shape glyph, float cx, float cy, float k) {
  return [=](float x, float y) { return glyph((x - cx) / k + 0.5f, (y - cy) / k + 0.5f); };
}

// A switch reads like one everywhere: on is a green track with the knob at the right and "ON",
// off a dark track with the knob at the left, the glyph struck through, and "OFF".
constexpr float kSwitchAspect = 2.0f;
constexpr Rgba kOnTrack{0.22f, 0.72f, 0.36f, 1.0f};
constexpr Rgba kOffTrack{0.24f, 0.27f, 0.32f, 1.0f};
constexpr Rgba kRim{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Rgba kOnKnob{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kOffKnob{0.74f, 0.77f, 0.81f, 1.0f};
constexpr Rgba kOnGlyph{0.13f, 0.50f, 0.24f, 1.0f};
constexpr Rgba kOffGlyph{0.38f, 0.42f, 0.47f, 1.0f};
constexpr Rgba kOnWord{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kOffWord{0.80f, 0.83f, 0.87f, 1.0f};
constexpr Rgba kSlash{0.86f, 0.26f, 0.22f, 1.0f};
constexpr float kKnobRadius = 0.38f;
constexpr float kLetterTop = 0.32f, kLetterBottom = 0.68f, kLetterStroke = 0.036f;

void letterO(std::vector<std::pair<Shape, Rgba>>& layers, float x0, Rgba colour) {
  const float rx = 0.15f, ry = (kLetterBottom - kLetterTop) * 0.5f;
  layers.push_back({ring(x0 + rx, 0.5f, rx, ry, kLetterStroke * 2.0f), colour});
}
void letterN(std::vector<std::pair<Shape, Rgba>>& layers, float x0, Rgba colour) {
  const float x1 = x0 + 0.2f, t = kLetterTop + kLetterStroke, b = kLetterBottom - kLetterStroke;
  layers.push_back({stroke(x0, b, x0, t, kLetterStroke), colour});
  layers.push_back({stroke(x0, t, x1, b, kLetterStroke), colour});
  layers.push_back({stroke(x1, b, x1, t, kLetterStroke), colour});
}
void letterF(std::vector<std::pair<Shape, Rgba>>& layers, float x0, Rgba colour) {
  const float t = kLetterTop + kLetterStroke, b = kLetterBottom - kLetterStroke;
  layers.push_back({stroke(x0, t, x0, b, kLetterStroke), colour});
  layers.push_back({stroke(x0, t, x0 + 0.13f, t, kLetterStroke), colour});
  layers.push_back({stroke(x0, 0.5f, x0 + 0.11f, 0.5f, kLetterStroke), colour});
}

// `glyph` gives the glyph's layers for the unit square in the given colour.
bc::TexturePtr switchPicture(const char* name, bool on, const std::function<std::vector<Shape>(bool on)>& glyph) {
  std::vector<std::pair<Shape, Rgba>> layers{{pill(0.0f, kSwitchAspect, 0.02f), kRim},
                                              {pill(0.0f, kSwitchAspect, 0.07f), on ? kOnTrack : kOffTrack}};
  const float knobX = on ? kSwitchAspect - 0.5f : 0.5f;
  layers.push_back({disc(knobX, 0.5f, kKnobRadius), on ? kOnKnob : kOffKnob});
  for (Shape& part : glyph(on)) layers.push_back({placed(std::move(part), knobX, 0.5f, 0.62f), on ? kOnGlyph : kOffGlyph});
  if (on) {
    letterO(layers, 0.30f, kOnWord);
    letterN(layers, 0.72f, kOnWord);
  } else {
    layers.push_back({placed(stroke(0.22f, 0.22f, 0.78f, 0.78f, 0.085f), knobX, 0.5f, 0.62f), kOffKnob});
    layers.push_back({placed(stroke(0.22f, 0.22f, 0.78f, 0.78f, 0.05f), knobX, 0.5f, 0.62f), kSlash});
    letterO(layers, 1.00f, kOffWord);
    letterF(layers, 1.40f, kOffWord);
    letterF(layers, 1.62f, kOffWord);
  }
  return paint(name, kSwitchAspect, layers);
}

std::vector<Shape> noteGlyph(bool) {
  return {ellipse(0.40f, 0.68f, 0.12f, 0.095f), box(0.47f, 0.24f, 0.53f, 0.68f), stroke(0.50f, 0.27f, 0.70f, 0.40f, 0.05f)};
}

std::vector<Shape> speakerGlyph(bool on) {
  std::vector<Shape> parts{box(0.20f, 0.40f, 0.36f, 0.60f), triangle(0.34f, 0.40f, 0.54f, 0.24f, 0.54f, 0.76f),
                           triangle(0.34f, 0.60f, 0.34f, 0.40f, 0.54f, 0.76f)};
  if (on) {
    parts.push_back(arc(0.54f, 0.5f, 0.12f, 0.03f, 0.9f));
    parts.push_back(arc(0.54f, 0.5f, 0.22f, 0.03f, 0.9f));
  }
  return parts;
}

// The pictures take a moment to paint: made once per process and shared by every visit.
bc::TexturePtr cachedSwitchPicture(const char* name, bool on, std::vector<Shape> (*glyph)(bool)) {
  static std::map<std::string, bc::TexturePtr> made;
  bc::TexturePtr& picture = made[name];
  // Painted when first drawn: a headless run never paints it.
  if (!picture) picture = bc::Texture::paintedOnUse(name, [name, on, glyph] { return switchPicture(name, on, glyph); });
  return picture;
}

bc::TexturePtr musicPicture(bool on) { return cachedSwitchPicture(on ? "MusicOn" : "MusicOff", on, noteGlyph); }
bc::TexturePtr soundPicture(bool on) { return cachedSwitchPicture(on ? "SoundOn" : "SoundOff", on, speakerGlyph); }

// --- widgets -----------------------------------------------------------------------------------

// Binds a button to an operation of a behaviour, through a Ref so a press after the behaviour is
// gone does nothing.
template <class Owner>
void bind(bc::Button* button, bc::Ref<Owner> owner, void (Owner::*operation)()) {
  button->addListener([owner, operation] {
    if (owner) (owner.get()->*operation)();
  });
}

bc::Button* iconButton(bc::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  bc::Button* b = ui::button(parent, name, "", anchor, pos, size, {1, 1, 1, 1});
  bc::Image* image = b->targetGraphic.get();
  image->cornerRadius = 0.0f;
  image->outlineWidth = 0.0f;
  image->preserveAspect = true;
  return b;
}

// "Window" holds the shade and the box: shown at once on opening, hidden once the box has shrunk.
bc::AnimClip popClip(const char* name, bool open) {
  bc::AnimClip clip;
  clip.name = name;
  bc::AnimTrack shown{"Window", bc::AnimProperty::Active, {}, false};
  bc::AnimTrack scale{"Window/Box", bc::AnimProperty::LocalScale, {}, true};
  if (open) {
    shown.keys = {{0.0f, {1, 0, 0}}};
    scale.keys = {{0.0f, {0.6f, 0.6f, 1}}, {0.16f, {1.04f, 1.04f, 1}}, {0.22f, {1, 1, 1}}};
  } else {
    scale.keys = {{0.0f, {1, 1, 1}}, {0.12f, {0.7f, 0.7f, 1}}};
    shown.keys = {{0.0f, {1, 0, 0}}, {0.12f, {0, 0, 0}}};
  }
  clip.tracks = {shown, scale};
  return clip;
}

// The settings open in the middle over a shade, like the other panels, so on no screen shape do
// they sit across the title or the play button. A tap on the shade or Done closes them.
bc::GameObject* buildSettingPanel(bc::GameObject* canvas, MainMenu* menu, bc::Button*& accountButton,
                                  bc::Button*& saveCodeButton) {
  bc::GameObject* panel = ui::fill(canvas, "settingPanel");
  auto* animator = panel->addComponent<bc::Animator>();
  animator->useUnscaledTime = true;
  animator->addClip("Open", popClip("SettingsOpen", true));
  animator->addClip("Close", popClip("SettingsClose", false));
  bc::Ref<MainMenu> ref = menu;

  bc::GameObject* w = ui::fill(panel, "Window");
  // A sibling of the box, so a tap on the box's own background closes nothing.
  bc::Image* shade = ui::panel(w, "Dismiss", c::shade, 0.0f, 0.0f);
  auto* dismiss = shade->gameObject().addComponent<bc::Button>();
  dismiss->targetGraphic = shade;
  dismiss->pressedColor = dismiss->normalColor;  // the shade does not flash
  bind(dismiss, ref, &MainMenu::CloseSettings);

  // 600 high: it fits the lowest canvas (a 2.17:1 phone is 652 reference pixels high).
  bc::Image* box = ui::image(w, "Box", kWindow, {0.5f, 0.5f}, {0, 0}, {440, 600}, 28.0f);
  box->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  box->outlineWidth = 3.0f;
  bc::GameObject* b = &box->gameObject();
  ui::text(b, "Title", "Settings", {0.5f, 0.0f}, {0, 46}, {380, 56}, 40.0f, c::gold);
  ui::text(b, "MusicLabel", "Music", {0.0f, 0.0f}, {120, 124}, {170, 44}, 30.0f, c::text, bc::TextAnchor::MiddleLeft);
  ui::text(b, "SoundLabel", "Sound", {0.0f, 0.0f}, {120, 210}, {170, 44}, 30.0f, c::text, bc::TextAnchor::MiddleLeft);
  bc::Button* music = iconButton(b, "music", {1.0f, 0.0f}, {-115, 124}, {150, 75});
  bc::Button* sound = iconButton(b, "sound", {1.0f, 0.0f}, {-115, 210}, {150, 75});
  bind(music, ref, &MainMenu::ChangeMusic);
  bind(sound, ref, &MainMenu::ChangeSound);
  menu->music = music;
  menu->sound = sound;
  accountButton = ui::button(b, "Account", "Account", {0.5f, 0.0f}, {0, 298}, {240, 64}, c::buttonBlue, 28.0f);
  saveCodeButton = ui::button(b, "SaveCode", "Save code", {0.5f, 0.0f}, {0, 374}, {240, 64}, c::buttonBlue, 28.0f);
  ui::button(b, "PlayOptions", "Play options", {0.5f, 0.0f}, {-98, 450}, {188, 64}, c::buttonBlue, 24.0f)->addListener([] {
    PlayOptionsPanel::open();
  });
  ui::button(b, "Controls", "Controls", {0.5f, 0.0f}, {98, 450}, {188, 64}, c::buttonBlue, 24.0f)->addListener([] {
    ControlsPanel::open();
  });
  bc::Button* done = ui::button(b, "CloseSettings", "Done", {0.5f, 1.0f}, {0, -52}, {240, 64}, kQuietButton, 28.0f);
  bind(done, ref, &MainMenu::CloseSettings);
  bc::addFocusScope(*w, music, done);
  w->setActive(false);  // closed on every entry; "Open" shows it
  return panel;
}

bc::GameObject* modal(bc::GameObject* canvas, const char* name, glm::vec2 size, bc::GameObject*& window) {
  bc::Image* shade = ui::panel(canvas, name, c::shade, 0.0f, 0.0f);  // keeps clicks off the menu below
  bc::Image* box = ui::image(&shade->gameObject(), "Window", kWindow, {0.5f, 0.5f}, {0, 0}, size, 28.0f);
  box->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  box->outlineWidth = 3.0f;
  window = &box->gameObject();
  shade->gameObject().addComponent<PanelWhoosh>();
  shade->gameObject().setActive(false);
  return &shade->gameObject();
}

bc::TexturePtr uiPicture(std::string_view path) {
  if (bc::TexturePtr picture = bc::Resources::tryLoad<bc::Texture>(path)) return picture;
  return pictures::makeIcon(path);
}

// The save-code page over the settings: the code, Copy, Paste and import, Close, and a line that
// says what happened.
void buildSaveCodePanel(bc::GameObject* canvas, bc::Button* opener) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "saveCodePanel", {820, 460}, window);
  auto* page = panel->addComponent<SaveCodePanel>();
  page->window = panel;
  ui::text(window, "Title", "Save code", {0.5f, 0.0f}, {0, 46}, {700, 56}, 40.0f, c::gold);
  bc::Image* well = ui::image(window, "CodeBox", {0.0f, 0.0f, 0.0f, 0.35f}, {0.5f, 0.0f}, {0, 150}, {740, 96}, 14.0f);
  page->codeText = ui::text(&well->gameObject(), "Code", "", {0.5f, 0.5f}, {0, 0}, {710, 84}, 24.0f, c::text);
  page->statusText = ui::text(window, "Status", "", {0.5f, 0.0f}, {0, 240}, {740, 64}, 24.0f, c::text);
  bc::Ref<SaveCodePanel> ref = page;
  bc::Button* copy = ui::button(window, "CopySaveCode", "Copy", {0.5f, 1.0f}, {-260, -66}, {220, 68}, c::buttonGreen, 28.0f);
  bind(copy, ref, &SaveCodePanel::Copy);
  bind(ui::button(window, "PasteSaveCode", "Paste code", {0.5f, 1.0f}, {0, -66}, {240, 68}, c::buttonBlue, 28.0f), ref,
       &SaveCodePanel::Paste);
  bc::Button* close = ui::button(window, "CloseSaveCode", "Close", {0.5f, 1.0f}, {260, -66}, {220, 68}, kQuietButton, 28.0f);
  bind(close, ref, &SaveCodePanel::Close);
  bc::addFocusScope(*panel, copy, close);
  bind(opener, ref, &SaveCodePanel::Open);
}

// The fish journal: the page's picture on the left, its name and records on the right, page
// turns and Close along the bottom.
void buildJournalPanel(bc::GameObject* canvas, bc::Button* opener) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "journalPanel", {900, 560}, window);
  auto* journal = panel->addComponent<JournalPanel>();
  journal->window = panel;
  ui::text(window, "Title", "Fish journal", {0.5f, 0.0f}, {0, 46}, {700, 56}, 40.0f, c::gold);
  journal->summaryText = ui::text(window, "Summary", "", {0.5f, 0.0f}, {0, 92}, {700, 32}, 22.0f, c::text);
  bc::Image* well = ui::image(window, "PictureBox", {0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, 0.0f}, {230, 270}, {340, 240}, 20.0f);
  bc::Image* picture = ui::image(&well->gameObject(), "Picture", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {310, 210});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  journal->picture = picture;
  journal->nameText = ui::text(window, "FishName", "", {0.0f, 0.0f}, {650, 160}, {420, 48}, 34.0f, c::gold);
  journal->detailsText =
      ui::text(window, "Details", "", {0.0f, 0.0f}, {650, 300}, {420, 220}, 26.0f, c::text, bc::TextAnchor::UpperLeft);
  journal->detailsText->lineSpacing = 1.25f;
  journal->pageText = ui::text(window, "Page", "", {0.5f, 1.0f}, {0, -66}, {160, 48}, 28.0f, c::text);
  bc::Ref<JournalPanel> ref = journal;
  bind(ui::button(window, "PreviousFish", "<", {0.5f, 1.0f}, {-150, -66}, {100, 68}, c::buttonBlue, 34.0f), ref,
       &JournalPanel::Previous);
  bc::Button* next = ui::button(window, "NextFish", ">", {0.5f, 1.0f}, {150, -66}, {100, 68}, c::buttonBlue, 34.0f);
  bind(next, ref, &JournalPanel::Next);
  bc::Button* close = ui::button(window, "CloseJournal", "Close", {1.0f, 1.0f}, {-130, -66}, {200, 68}, kQuietButton, 28.0f);
  bind(close, ref, &JournalPanel::Close);
  bc::addFocusScope(*panel, next, close);
  bind(opener, ref, &JournalPanel::Open);
}

// The practice pond's choices: the fish and the rod each with arrows, the real-strain switch and
// the start button.
void buildPracticePanel(bc::GameObject* canvas, bc::Button* opener) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "practicePanel", {820, 560}, window);
  auto* practice = panel->addComponent<PracticePanel>();
  practice->window = panel;
  bc::Ref<PracticePanel> ref = practice;
  ui::text(window, "Title", "Practice pond", {0.5f, 0.0f}, {0, 46}, {700, 56}, 40.0f, c::gold);
  ui::text(window, "Note", "No clock, no coins, no progress: just the fight.", {0.5f, 0.0f}, {0, 92}, {700, 32}, 22.0f, c::text);
  bc::Image* picture = ui::image(window, "Picture", {1, 1, 1, 1}, {0.5f, 0.0f}, {0, 180}, {240, 120});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  practice->fishPicture = picture;
  practice->fishName = ui::text(window, "PracticeFish", "", {0.5f, 0.0f}, {0, 262}, {420, 44}, 30.0f, c::gold);
  bind(ui::button(window, "PreviousPracticeFish", "<", {0.5f, 0.0f}, {-300, 220}, {90, 68}, c::buttonBlue, 34.0f), ref,
       &PracticePanel::PreviousFish);
  bind(ui::button(window, "NextPracticeFish", ">", {0.5f, 0.0f}, {300, 220}, {90, 68}, c::buttonBlue, 34.0f), ref,
       &PracticePanel::NextFish);
  practice->rodName = ui::text(window, "PracticeRod", "", {0.5f, 0.0f}, {0, 334}, {420, 44}, 26.0f, c::text);
  bind(ui::button(window, "PreviousPracticeRod", "<", {0.5f, 0.0f}, {-300, 334}, {90, 60}, c::buttonBlue, 30.0f), ref,
       &PracticePanel::PreviousRod);
  bind(ui::button(window, "NextPracticeRod", ">", {0.5f, 0.0f}, {300, 334}, {90, 60}, c::buttonBlue, 30.0f), ref,
       &PracticePanel::NextRod);
  bc::Button* strain = ui::button(window, "RealStrain", "Real strain: OFF", {0.5f, 0.0f}, {0, 412}, {320, 56}, c::panelLight, 24.0f);
  practice->strainText = strain->gameObject().child(0)->getComponent<bc::Text>();
  bind(strain, ref, &PracticePanel::ToggleStrain);
  bc::Button* fish = ui::button(window, "StartPractice", "FISH", {0.5f, 1.0f}, {-130, -56}, {220, 68}, c::buttonGreen, 30.0f);
  bind(fish, ref, &PracticePanel::StartPractice);
  bc::Button* close = ui::button(window, "ClosePractice", "Close", {0.5f, 1.0f}, {130, -56}, {220, 68}, kQuietButton, 28.0f);
  bind(close, ref, &PracticePanel::Close);
  bc::addFocusScope(*panel, fish, close);
  bind(opener, ref, &PracticePanel::Open);
}

bc::GameObject* buildRatePanel(bc::GameObject* canvas) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "ratePanel", {720, 420}, window);
  auto* rate = panel->addComponent<RateApp>();
  rate->ratePanel = panel;
  rate->goldenstarSprite = uiPicture(pictures::kStarGold);
  rate->blacksprite = uiPicture(pictures::kStarBlack);
  bc::Ref<RateApp> ref = rate;

  ui::text(window, "Title", "Enjoying Brinecast?", {0.5f, 0.0f}, {0, 60}, {640, 60}, 44.0f, c::gold);
  ui::text(window, "Ask", "Tell us how the fishing was: tap a star.", {0.5f, 0.0f}, {0, 120}, {640, 44}, 28.0f);
  for (int i = 0; i < 5; ++i) {
    bc::Button* star = iconButton(window, ("Star" + std::to_string(i + 1)).c_str(), {0.5f, 0.0f},
                                  {-220.0f + 110.0f * static_cast<float>(i), 215}, {92, 92});
    star->targetGraphic->sprite = rate->blacksprite;
    const int number = i + 1;
    star->addListener([ref, number] {
      if (ref) ref->RateStarOnclick(number);
    });
    rate->ratebuttons.push_back(star);
  }
  bc::Button* later = ui::button(window, "CloseRatePanel", "Not now", {0.5f, 1.0f}, {0, -60}, {240, 70}, c::buttonBlue, 28.0f);
  bc::Ref<bc::GameObject> panelRef = panel;
  later->addListener([panelRef] {
    if (panelRef) panelRef->setActive(false);
  });
  bc::addFocusScope(*panel, nullptr, later);

  // The feedback form, over the stars once three or fewer were given.
  bc::Image* form = ui::panel(window, "sendMailPanel", kWindow, 0.0f, 28.0f);
  bc::GameObject* f = &form->gameObject();
  ui::text(f, "Title", "What could be better?", {0.5f, 0.0f}, {0, 56}, {640, 56}, 40.0f, c::gold);
  bc::InputField* field = ui::inputField(f, "inputfieldMail", "Your feedback", {0.5f, 0.0f}, {0, 180}, {620, 120});
  field->characterLimit = 1000;
  for (bc::Text* t : {field->textComponent.get(), field->placeholder.get()}) {
    t->fontSize = 28.0f;
    t->alignment = bc::TextAnchor::UpperLeft;
  }
  ui::text(f, "Hint", "Send opens your mail app with this message.", {0.5f, 0.0f}, {0, 262}, {620, 36}, 22.0f, kHintText);
  rate->mailStatus = ui::text(f, "mailStatus", "", {0.5f, 0.0f}, {0, 296}, {620, 36}, 22.0f, c::gold);
  bc::Button* cancel = ui::button(f, "CancelFeedback", "Cancel", {0.5f, 1.0f}, {-140, -60}, {240, 70}, kQuietButton, 30.0f);
  bind(cancel, ref, &RateApp::CancelFeedback);
  bind(ui::button(f, "SendButtonOnclick", "Send", {0.5f, 1.0f}, {140, -60}, {240, 70}, c::buttonGreen, 30.0f), ref,
       &RateApp::SendButtonOnclick);
  bc::addFocusScope(*f, field, cancel);
  rate->sendMailPanel = f;
  rate->inputfieldMail = field;
  f->setActive(false);
  return panel;
}

// E-mail sign-up and sign-in. The fields are the remote-tuning controller's, which survives this
// scene; its references read empty once the menu is gone.
bc::GameObject* buildAccountPanel(bc::GameObject* canvas, bc::Button* openButton) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "accountPanel", {700, 480}, window);
  ui::text(window, "Title", "Your account", {0.5f, 0.0f}, {0, 56}, {640, 56}, 42.0f, c::gold);
  bc::Text* status = ui::text(window, "Status", "Not signed in", {0.5f, 0.0f}, {0, 110}, {640, 40}, 26.0f);
  bc::InputField* email =
      ui::inputField(window, "inputFieldEmail", "E-mail address", {0.5f, 0.0f}, {0, 180}, {560, 64}, bc::InputContent::Email);
  bc::InputField* password =
      ui::inputField(window, "inputFieldPassword", "Password", {0.5f, 0.0f}, {0, 260}, {560, 64}, bc::InputContent::Password);
  // As long as the account checks allow, so a valid entry is never cut short.
  email->characterLimit = static_cast<int>(bc::kMaxEmailBytes);
  email->byteLimit = static_cast<int>(bc::kMaxEmailBytes);
  password->characterLimit = static_cast<int>(bc::kMaxPasswordBytes);
  password->byteLimit = static_cast<int>(bc::kMaxPasswordBytes);
  ui::text(window, "Hint",
           "New here? Sign up with your e-mail address and a password of at least " + std::to_string(bc::kMinPasswordCharacters) +
               " characters.",
           {0.5f, 0.0f}, {0, 330}, {600, 56}, 22.0f, kHintText);
  panel->addComponent<AccountPanel>()->status = status;
  const auto withController = [](void (FireBaseController::*operation)()) {
    return [operation] {
      if (FireBaseController* remote = FireBaseController::instance.get()) (remote->*operation)();
    };
  };
  ui::button(window, "SignUpUSer", "Sign up", {0.5f, 1.0f}, {-200, -60}, {180, 68}, c::buttonGreen, 28.0f)
      ->addListener(withController(&FireBaseController::SignUpUSer));
  ui::button(window, "SighnInUser", "Sign in", {0.5f, 1.0f}, {0, -60}, {180, 68}, c::buttonBlue, 28.0f)
      ->addListener(withController(&FireBaseController::SighnInUser));
  bc::Button* close = ui::button(window, "CloseAccount", "Close", {0.5f, 1.0f}, {200, -60}, {180, 68}, kQuietButton, 28.0f);
  bc::Ref<bc::GameObject> ref = panel;
  close->addListener([ref] {
    if (ref) ref->setActive(false);
  });
  bc::addFocusScope(*panel, email, close);
  openButton->addListener([ref] {
    if (ref) ref->setActive(true);
  });
  if (FireBaseController* remote = FireBaseController::instance.get()) {
    remote->inputFieldEmail = email;
    remote->inputFieldPassword = password;
  }
  return panel;
}

bc::GameObject* buildQuitPanel(bc::GameObject* canvas, MainMenu* menu) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "quitPanel", {640, 340}, window);
  ui::text(window, "Title", "Leave the harbour?", {0.5f, 0.0f}, {0, 70}, {580, 60}, 44.0f, c::gold);
  ui::text(window, "Ask", "Your catch and coins are saved.", {0.5f, 0.0f}, {0, 135}, {580, 44}, 28.0f);
  bc::Button* quit = ui::button(window, "QuitApp", "Quit", {0.5f, 1.0f}, {-130, -70}, {220, 76}, c::buttonRed);
  bc::Button* stay = ui::button(window, "Cancel", "Stay", {0.5f, 1.0f}, {130, -70}, {220, 76}, c::buttonGreen);
  bind(quit, bc::Ref<MainMenu>(menu), &MainMenu::QuitApp);
  bc::Ref<bc::GameObject> ref = panel;
  stay->addListener([ref] {
    if (ref) ref->setActive(false);
  });
  bc::addFocusScope(*panel, stay, stay);
  return panel;
}

// Told once, over the menu, when saving has a problem; the behaviour decides whether it shows.
void buildSaveNotice(bc::GameObject* canvas) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "saveNotice", {760, 400}, window);
  // On the canvas, which is active: a behaviour of the hidden panel would not start.
  auto* notice = canvas->addComponent<SaveNotice>();
  notice->panel = panel;
  notice->title = ui::text(window, "Title", "", {0.5f, 0.0f}, {0, 60}, {700, 56}, 40.0f, c::gold);
  notice->body = ui::text(window, "Message", "", {0.5f, 0.0f}, {0, 180}, {680, 170}, 26.0f);
  bc::Button* ok = ui::button(window, "CloseSaveNotice", "OK", {0.5f, 1.0f}, {0, -60}, {220, 72}, c::buttonGreen, 30.0f);
  bind(ok, bc::Ref<SaveNotice>(notice), &SaveNotice::Close);
  bc::addFocusScope(*panel, ok, ok);
}

}  // namespace

void buildMainMenuScene(bc::Scene&) {
  // Started here directly (--scene MainMenu): the splash's singletons are made here instead.
  if (!LevelController::instance) buildShellSingletons();

  auto* camera = bc::GameObject::create("Main Camera")->addComponent<bc::Camera>();
  camera->isMainCamera = true;
  camera->clearFlags = bc::CameraClear::SolidColor;
  camera->backgroundColor = {0.02f, 0.17f, 0.32f, 1.0f};

  auto* menu = bc::GameObject::create("MainMenu")->addComponent<MainMenu>();
  menu->musicImages = {musicPicture(false), musicPicture(true)};
  menu->soundImages = {soundPicture(false), soundPicture(true)};
  bc::Ref<MainMenu> ref = menu;

  bc::GameObject* canvas = ui::canvas("MenuCanvas");
  seaBackdrop(canvas, 0.5f);
  seaScenery(canvas, 0.5f, {0.12f, 120.0f});
  bc::Text* title = ui::text(canvas, "Title", "Brinecast", {0.5f, 0.0f}, {0, 150}, {900, 140}, 110.0f);
  title->bold = true;
  title->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  title->outlineWidth = 5.0f;

  // PLAY and STORE hang from the middle, not the top: on a wide phone's short canvas they then
  // rise with the bottom row's top and keep a clear band above it.
  bc::Button* play = ui::button(canvas, "Play", "PLAY", {0.5f, 0.5f}, {0, 20}, {360, 112}, c::buttonGreen, 48.0f);
  bind(play, ref, &MainMenu::Play);
  // The menu itself: Play first; Escape there is the menu's own (the quit prompt).
  bc::addFocusScope(*canvas, play, nullptr)->modal = false;
  bind(ui::button(canvas, "Shop", "STORE", {0.5f, 0.5f}, {0, 146}, {300, 90}, c::button, 38.0f), ref, &MainMenu::Shop);
  bind(ui::button(canvas, "ShowLeaderBoard", "Leaderboard", {0.0f, 1.0f}, {170, -70}, {280, 80}, c::buttonBlue, 28.0f), ref,
       &MainMenu::ShowLeaderBoard);
  bind(ui::button(canvas, "RatePanel", "Rate us", {1.0f, 1.0f}, {-400, -70}, {220, 80}, c::buttonBlue, 28.0f), ref,
       &MainMenu::RatePanel);
  bind(ui::button(canvas, "MoreGames", "Store page", {1.0f, 1.0f}, {-150, -70}, {240, 80}, c::buttonBlue, 28.0f), ref,
       &MainMenu::MoreGames);
  bind(ui::button(canvas, "SettingOnclick", "Settings", {1.0f, 0.0f}, {-130, 60}, {220, 76}, c::panelLight, 28.0f), ref,
       &MainMenu::SettingOnclick);
  bc::Button* journalButton = ui::button(canvas, "Journal", "Journal", {0.0f, 0.0f}, {130, 60}, {220, 76}, c::panelLight, 28.0f);
  bc::Button* practiceButton = ui::button(canvas, "Practice", "Practice", {0.0f, 0.0f}, {130, 150}, {220, 76}, c::panelLight, 28.0f);

  bc::Button* accountButton = nullptr;
  bc::Button* saveCodeButton = nullptr;
  menu->settingPanel = buildSettingPanel(canvas, menu, accountButton, saveCodeButton);
  menu->ratePanel = buildRatePanel(canvas);
  buildAccountPanel(canvas, accountButton);
  buildSaveCodePanel(canvas, saveCodeButton);
  buildJournalPanel(canvas, journalButton);
  buildPracticePanel(canvas, practiceButton);
  bc::GameObject* pause = ui::node(canvas, "pausePanel", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  pause->setActive(false);
  menu->pausePanel = pause;
  menu->quitPanel = buildQuitPanel(canvas, menu);
  buildSaveNotice(canvas);
}

}  // namespace brine
