/*
 * Builds the main menu: title, sea, buttons, and the settings, rate, account and quit panels,
 * which start closed. The music and sound switches are painted at run time: inside-or-outside
 * shape tests are stacked into coloured layers, and paint turns these into a texture. Click
 * handlers hold a Ref or look a singleton up when pressed, so a press with no target left does
 * nothing. Order matters twice: the shell singletons come before the account panel, which looks
 * one up, and the settings panel also comes before it, because it makes the button that opens it.
 */
#include "content/scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "content/scenes/SplashScene.h"
#include "data/LevelController.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "shell/AccountPanel.h"
#include "shell/FireBaseController.h"
#include "shell/MainMenu.h"
#include "shell/RateApp.h"

namespace brine {
namespace {

namespace c = ui::colors;

// --- switch pictures ---------------------------------------------------------------------------

using Shape = std::function<bool(float x, float y)>;  // inside, in a 0..1 square, y down

// Straight colour with channels from 0 to 1. The multiplying by alpha happens in paint, so fills
// must not be premultiplied.
struct Rgba {
  float r, g, b, a;
};

// Paints the shapes in order over a clear square, four samples a pixel for soft edges.
bc::TexturePtr paint(const char* name, const std::vector<std::pair<Shape, Rgba>>& layers) {
  constexpr int kSize = 96;
  auto picture = std::make_shared<bc::Texture>(kSize, kSize);
  picture->name = name;
  auto& px = picture->pixels();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int s = 0; s < 4; ++s) {
        // Samples sit at one and three quarters of the pixel in both directions, with s % 2
        // picking the column and s / 2 the row: pixel 0 is tested at 0.25 / 96 and 0.75 / 96.
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kSize;
        const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kSize;
        Rgba colour{0, 0, 0, 0};
        for (const auto& [shape, fill] : layers)
          if (shape(u, v)) {
            // "over" compositing of a layer onto what is below it
            const float k = fill.a, keep = 1.0f - k;
            // The running colour is premultiplied: the new layer weighted by its alpha, plus the
            // old colour times what still shows through. An opaque fill has keep = 0 and replaces
            // all that is below it.
            colour = {fill.r * k + colour.r * keep, fill.g * k + colour.g * keep, fill.b * k + colour.b * keep, k + colour.a * keep};
          }
        r += colour.r;
        g += colour.g;
        b += colour.b;
        a += colour.a;
      }
      // Four bytes a pixel, row after row: pixel (1, 2) starts at (2 * 96 + 1) * 4 = 772.
      const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
      // Straight alpha: average colour of the covered samples.
      const float cover = a > 0.0f ? a : 1.0f;
      // Dividing by the summed alpha undoes the weighting, so soft edges keep their full colour.
      // Two of four samples in opaque white give 2 / 2 = 1, stored as 255, while alpha is 2 / 4,
      // stored as 127 because the cast cuts off the fraction. A pixel no shape touches has a sum
      // of zero and divides by 1 instead.
      px[i] = static_cast<std::uint8_t>(std::clamp(r / cover, 0.0f, 1.0f) * 255.0f);
      px[i + 1] = static_cast<std::uint8_t>(std::clamp(g / cover, 0.0f, 1.0f) * 255.0f);
      px[i + 2] = static_cast<std::uint8_t>(std::clamp(b / cover, 0.0f, 1.0f) * 255.0f);
      px[i + 3] = static_cast<std::uint8_t>(std::clamp(a / 4.0f, 0.0f, 1.0f) * 255.0f);
    }
  return picture;
}

// Compares squared distances, so no root is needed; points exactly on the edge count as inside.
Shape disc(float cx, float cy, float radius) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}
// Both radii are divided by and must not be zero.
Shape ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) { return std::pow((x - cx) / rx, 2.0f) + std::pow((y - cy) / ry, 2.0f) <= 1.0f; };
}
Shape box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// A band of `halfWidth` around the segment (x0,y0)-(x1,y1).
Shape stroke(float x0, float y0, float x1, float y1, float halfWidth) {
  return [=](float x, float y) {
    const float dx = x1 - x0, dy = y1 - y0;
    // Position of the nearest point along the segment, as a fraction of its length. The clamp
    // holds it to the two ends, which gives the band round caps. The ends must differ, or this
    // divides zero by zero.
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return ex * ex + ey * ey <= halfWidth * halfWidth;
  };
}
// Part of a ring around (cx, cy), on the right of it only.
Shape arc(float cx, float cy, float radius, float halfWidth, float halfAngle) {
  return [=](float x, float y) {
    const float d = std::hypot(x - cx, y - cy);
    // Zero points to the right and the angle runs from -pi to pi, so testing its absolute value
    // keeps a wedge that is symmetric about that direction: 0.9 is about 52 degrees to either
    // side.
    const float angle = std::atan2(y - cy, x - cx);
    return std::abs(d - radius) <= halfWidth && std::abs(angle) <= halfAngle;
  };
}
Shape triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    // A cross product whose sign tells on which side of an edge the point lies. Inside means that
    // all three signs agree; accepting both signs lets callers list the corners in either
    // direction.
    const auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
    const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  };
}

constexpr Rgba kOnDisc{0.22f, 0.72f, 0.36f, 1.0f};
constexpr Rgba kOffDisc{0.45f, 0.50f, 0.55f, 1.0f};
constexpr Rgba kRim{0.0f, 0.0f, 0.0f, 0.25f};
constexpr Rgba kGlyph{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kSlash{0.86f, 0.26f, 0.22f, 1.0f};

// The dark disc goes first and its radius is 0.04 larger, so what stays visible of it is a rim of
// nearly 4 pixels at size 96.
std::vector<std::pair<Shape, Rgba>> switchBase(bool on) {
  return {{disc(0.5f, 0.5f, 0.48f), kRim}, {disc(0.5f, 0.5f, 0.44f), on ? kOnDisc : kOffDisc}};
}

// Call this after the glyph's layers, since later layers cover earlier ones. The white stroke
// reaches 0.03 further on each side than the red one painted over it, which leaves a light border
// around the slash.
void addSlash(std::vector<std::pair<Shape, Rgba>>& layers) {
  layers.push_back({stroke(0.24f, 0.24f, 0.76f, 0.76f, 0.075f), kGlyph});
  layers.push_back({stroke(0.24f, 0.24f, 0.76f, 0.76f, 0.045f), kSlash});
}

bc::TexturePtr musicPicture(bool on) {
  auto layers = switchBase(on);
  // Head, stem and flag overlap a little; being opaque and of one colour, they merge into a single
  // note.
  layers.push_back({ellipse(0.40f, 0.68f, 0.11f, 0.085f), kGlyph});
  layers.push_back({box(0.475f, 0.26f, 0.525f, 0.68f), kGlyph});
  layers.push_back({stroke(0.50f, 0.28f, 0.68f, 0.40f, 0.04f), kGlyph});
  if (!on) addSlash(layers);
  return paint(on ? "MusicOn" : "MusicOff", layers);
}

bc::TexturePtr soundPicture(bool on) {
  auto layers = switchBase(on);
  // The box runs to 0.38 while the cone starts at 0.36, so no seam shows between them.
  layers.push_back({box(0.24f, 0.41f, 0.38f, 0.59f), kGlyph});
  // The four-sided cone is split into two triangles along the line from (0.36, 0.41) to (0.54,
  // 0.74).
  layers.push_back({triangle(0.36f, 0.41f, 0.54f, 0.26f, 0.54f, 0.74f), kGlyph});
  layers.push_back({triangle(0.36f, 0.59f, 0.36f, 0.41f, 0.54f, 0.74f), kGlyph});
  if (on) {
    layers.push_back({arc(0.54f, 0.5f, 0.11f, 0.025f, 0.9f), kGlyph});
    layers.push_back({arc(0.54f, 0.5f, 0.2f, 0.025f, 0.9f), kGlyph});
  } else {
    addSlash(layers);
  }
  return paint(on ? "SoundOn" : "SoundOff", layers);
}

// --- widgets -----------------------------------------------------------------------------------

// Binds a button to an operation of a behaviour, through a Ref so a press after the behaviour is
// gone does nothing.
template <class Owner>
void bind(bc::Button* button, bc::Ref<Owner> owner, void (Owner::*operation)()) {
  // The Ref and the member pointer are copied into the listener, which outlives this call;
  // captured by reference they would dangle.
  button->addListener([owner, operation] {
    if (owner) (owner.get()->*operation)();
  });
}

bc::Button* iconButton(bc::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, float size) {
  // No label and a white tint, because the picture is the whole look of the button. The sprite is
  // not set here.
  bc::Button* b = ui::button(parent, name, "", anchor, pos, {size, size}, {1, 1, 1, 1});
  bc::Image* image = b->targetGraphic.get();
  image->cornerRadius = 0.0f;
  image->outlineWidth = 0.0f;
  image->preserveAspect = true;
  return b;
}

bc::AnimClip popClip(const char* name, bool open) {
  bc::AnimClip clip;
  clip.name = name;
  bc::AnimTrack shown{"Window", bc::AnimProperty::Active, {}, false};
  bc::AnimTrack scale{"Window", bc::AnimProperty::LocalScale, {}, true};
  if (open) {
    shown.keys = {{0.0f, {1, 0, 0}}};
    // Overshoots to 1.04 and settles at 1. The key at time 0 sets the starting scale again, so it
    // does not matter that closing leaves the window at 0.7.
    scale.keys = {{0.0f, {0.6f, 0.6f, 1}}, {0.16f, {1.04f, 1.04f, 1}}, {0.22f, {1, 1, 1}}};
  } else {
    scale.keys = {{0.0f, {1, 1, 1}}, {0.12f, {0.7f, 0.7f, 1}}};
    // Stays on for the 0.12 s the shrinking takes and then goes off; switching off at time 0 would
    // hide the shrinking.
    shown.keys = {{0.0f, {1, 0, 0}}, {0.12f, {0, 0, 0}}};
  }
  clip.tracks = {shown, scale};
  return clip;
}

// accountButton is an output: the button belongs to this window, but the panel it opens does not
// exist yet, so buildAccountPanel adds its listener later.
bc::GameObject* buildSettingPanel(bc::GameObject* canvas, MainMenu* menu, bc::Button*& accountButton) {
  bc::GameObject* panel = ui::node(canvas, "settingPanel", {1.0f, 0.0f}, {-210, 300}, {380, 390});
  // The animator sits on the outer node while the clips switch its child "Window", so closing the
  // window never turns off the object that has to play "Open" next time.
  auto* animator = panel->addComponent<bc::Animator>();
  // Keeps the panel moving even while game time is slowed or stopped.
  animator->useUnscaledTime = true;
  animator->addClip("Open", popClip("SettingsOpen", true));
  animator->addClip("Close", popClip("SettingsClose", false));

  bc::Image* window = ui::panel(panel, "Window", c::panel, 0.0f, 24.0f);
  window->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  window->outlineWidth = 3.0f;
  bc::GameObject* w = &window->gameObject();
  ui::text(w, "Title", "Settings", {0.5f, 0.0f}, {0, 40}, {340, 50}, 36.0f, c::gold);
  ui::text(w, "MusicLabel", "Music", {0.0f, 0.0f}, {110, 130}, {160, 44}, 30.0f, c::text, bc::TextAnchor::MiddleLeft);
  ui::text(w, "SoundLabel", "Sound", {0.0f, 0.0f}, {110, 230}, {160, 44}, 30.0f, c::text, bc::TextAnchor::MiddleLeft);
  bc::Button* music = iconButton(w, "music", {1.0f, 0.0f}, {-90, 130}, 84.0f);
  bc::Button* sound = iconButton(w, "sound", {1.0f, 0.0f}, {-90, 230}, 84.0f);
  bc::Ref<MainMenu> ref = menu;
  bind(music, ref, &MainMenu::ChangeMusic);
  bind(sound, ref, &MainMenu::ChangeSound);
  menu->music = music;
  menu->sound = sound;
  accountButton = ui::button(w, "Account", "Account", {0.5f, 1.0f}, {0, -56}, {240, 64}, c::buttonBlue, 28.0f);
  w->setActive(false);  // closed on every entry; "Open" shows it
  return panel;
}

// Hands back two objects: the result is the full-screen shade, which is the one to switch on and
// off, and window is the box that content goes into. The box is a child of the shade, so both
// appear together.
bc::GameObject* modal(bc::GameObject* canvas, const char* name, glm::vec2 size, bc::GameObject*& window) {
  bc::Image* shade = ui::panel(canvas, name, c::shade, 0.0f, 0.0f);  // keeps clicks off the menu below
  bc::Image* box = ui::image(&shade->gameObject(), "Window", c::panel, {0.5f, 0.5f}, {0, 0}, size, 28.0f);
  box->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  box->outlineWidth = 3.0f;
  window = &box->gameObject();
  shade->gameObject().setActive(false);
  return &shade->gameObject();
}

bc::TexturePtr uiPicture(std::string_view path) {
  // A picture found in the resources wins; otherwise one is drawn under the same path, so a
  // missing image does not fail here.
  if (bc::TexturePtr picture = bc::Resources::tryLoad<bc::Texture>(path)) return picture;
  return pictures::makeIcon(path);
}

bc::GameObject* buildRatePanel(bc::GameObject* canvas) {
  bc::GameObject* window = nullptr;
  bc::GameObject* panel = modal(canvas, "ratePanel", {720, 420}, window);
  auto* rate = panel->addComponent<RateApp>();
  // The behaviour lives on the panel itself and also gets it as a field.
  rate->ratePanel = panel;
  rate->goldenstarSprite = uiPicture(pictures::kStarGold);
  rate->blacksprite = uiPicture(pictures::kStarBlack);
  bc::Ref<RateApp> ref = rate;

  ui::text(window, "Title", "Enjoying Brinecast?", {0.5f, 0.0f}, {0, 60}, {640, 60}, 44.0f, c::gold);
  ui::text(window, "Ask", "Tell us how the fishing was: tap a star.", {0.5f, 0.0f}, {0, 120}, {640, 44}, 28.0f);
  for (int i = 0; i < 5; ++i) {
    // The five stars are centred at -220, -110, 0, 110 and 220. The temporary string lives until
    // this whole statement ends, so its c_str() is valid during the call.
    bc::Button* star = iconButton(window, ("Star" + std::to_string(i + 1)).c_str(), {0.5f, 0.0f},
                                  {-220.0f + 110.0f * static_cast<float>(i), 215}, 92.0f);
    star->targetGraphic->sprite = rate->blacksprite;
    // Captured by value below, so each star reports its own number from 1 to 5, one more than its
    // index in ratebuttons.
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

  // The feedback form, over the stars once three or fewer were given.
  bc::Image* form = ui::panel(window, "sendMailPanel", {c::panel.r, c::panel.g, c::panel.b, 1.0f}, 0.0f, 28.0f);
  bc::GameObject* f = &form->gameObject();
  ui::text(f, "Title", "What could be better?", {0.5f, 0.0f}, {0, 56}, {640, 56}, 40.0f, c::gold);
  bc::InputField* field = ui::inputField(f, "inputfieldMail", "Your feedback", {0.5f, 0.0f}, {0, 180}, {620, 120});
  field->characterLimit = 1000;
  // Typed text and placeholder get the same size and corner, so the hint stands where the typing
  // will begin.
  for (bc::Text* t : {field->textComponent.get(), field->placeholder.get()}) {
    t->fontSize = 28.0f;
    t->alignment = bc::TextAnchor::UpperLeft;
  }
  bind(ui::button(f, "SendButtonOnclick", "Send", {0.5f, 1.0f}, {0, -60}, {240, 70}, c::buttonGreen, 30.0f), ref,
       &RateApp::SendButtonOnclick);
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
  panel->addComponent<AccountPanel>()->status = status;
  // Looks the controller up at each press instead of capturing it, so the button works with
  // whichever instance exists then and does nothing when there is none.
  const auto withController = [](void (FireBaseController::*operation)()) {
    return [operation] {
      if (FireBaseController* remote = FireBaseController::instance.get()) (remote->*operation)();
    };
  };
  ui::button(window, "SignUpUSer", "Sign up", {0.5f, 1.0f}, {-200, -60}, {180, 68}, c::buttonGreen, 28.0f)
      ->addListener(withController(&FireBaseController::SignUpUSer));
  ui::button(window, "SighnInUser", "Sign in", {0.5f, 1.0f}, {0, -60}, {180, 68}, c::buttonBlue, 28.0f)
      ->addListener(withController(&FireBaseController::SighnInUser));
  bc::Button* close = ui::button(window, "CloseAccount", "Close", {0.5f, 1.0f}, {200, -60}, {180, 68}, c::panelLight, 28.0f);
  bc::Ref<bc::GameObject> ref = panel;
  close->addListener([ref] {
    if (ref) ref->setActive(false);
  });
  // The button comes from buildSettingPanel and is used without a check, so that panel has to be
  // built first. Opening and closing are wired right here, which is why the caller need not keep
  // the returned panel.
  openButton->addListener([ref] {
    if (ref) ref->setActive(true);
  });
  // Points the controller at the fields of this menu; since it survives the scene, this has to
  // happen again each time the menu is built. Without a controller the panel is still built, but
  // its fields are not connected.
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
  // Quitting goes through MainMenu, while "Stay" just hides the panel without involving it.
  bind(quit, bc::Ref<MainMenu>(menu), &MainMenu::QuitApp);
  bc::Ref<bc::GameObject> ref = panel;
  stay->addListener([ref] {
    if (ref) ref->setActive(false);
  });
  return panel;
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
  // Both lists hold the off picture at index 0 and the on picture at index 1.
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

  bind(ui::button(canvas, "Play", "PLAY", {0.5f, 0.0f}, {0, 390}, {360, 112}, c::buttonGreen, 48.0f), ref, &MainMenu::Play);
  bind(ui::button(canvas, "Shop", "STORE", {0.5f, 0.0f}, {0, 520}, {300, 90}, c::button, 38.0f), ref, &MainMenu::Shop);
  bind(ui::button(canvas, "ShowLeaderBoard", "Leaderboard", {0.0f, 1.0f}, {170, -70}, {280, 80}, c::buttonBlue, 28.0f), ref,
       &MainMenu::ShowLeaderBoard);
  bind(ui::button(canvas, "RatePanel", "Rate us", {1.0f, 1.0f}, {-400, -70}, {220, 80}, c::buttonBlue, 28.0f), ref,
       &MainMenu::RatePanel);
  bind(ui::button(canvas, "MoreGames", "Store page", {1.0f, 1.0f}, {-150, -70}, {240, 80}, c::buttonBlue, 28.0f), ref,
       &MainMenu::MoreGames);
  bind(ui::button(canvas, "SettingOnclick", "Settings", {1.0f, 0.0f}, {-130, 60}, {220, 76}, c::panelLight, 28.0f), ref,
       &MainMenu::SettingOnclick);

  // Filled in by buildSettingPanel and passed on to buildAccountPanel, so these calls cannot swap
  // places: the second would get a null button and dereference it.
  bc::Button* accountButton = nullptr;
  menu->settingPanel = buildSettingPanel(canvas, menu, accountButton);
  menu->ratePanel = buildRatePanel(canvas);
  buildAccountPanel(canvas, accountButton);
  // A bare node without image or children, hidden from the start and handed to MainMenu as its
  // pausePanel.
  bc::GameObject* pause = ui::node(canvas, "pausePanel", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  pause->setActive(false);
  menu->pausePanel = pause;
  menu->quitPanel = buildQuitPanel(canvas, menu);
}

}  // namespace brine
