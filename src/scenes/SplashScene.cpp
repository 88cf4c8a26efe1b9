/*
 * Builds the start-up scene: first the long-lived service objects, then the splash canvas with its
 * camera, title and loading bar. The sea backdrop and the sun and boat are separate public
 * builders, so other screens can use them as well. Backdrops with the same sea line share one
 * generated gradient texture. The backdrop builder also attaches the component that later swaps
 * the flat art for the live sea, so both must be given the same horizon. The builders only create
 * and wire objects; what happens afterwards is left to the components they add.
 */
#include "scenes/SplashScene.h"

#include <map>
#include <memory>
#include <string>

#include "scenes/Game.h"
#include "scenes/ShellWorld.h"
#include "content/UiBuilder.h"
#include "content/sounds/SoundSynth.h"
#include "data/LevelController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "shell/AdMob.h"
#include "shell/AudioController.h"
#include "shell/FadeOverlay.h"
#include "shell/FireBaseController.h"
#include "shell/LoadingHint.h"
#include "shell/SceneManagement.h"
#include "shell/Splash.h"

namespace brine {
namespace {

namespace c = ui::colors;

// Blends straight from a at t = 0 to b at t = 1. There is no clamp, so callers keep t within that
// range.
glm::vec4 mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// Sky from the zenith to a pale horizon, then the sea from its bright skin to the deep.
bc::TexturePtr backdropPicture(float horizon) {
  // The map holds a reference to each picture until the process ends. Screens with the same key
  // get the same texture, so writing to its pixels would change them all.
  static std::map<int, bc::TexturePtr> made;
  // Horizons are told apart to a thousandth: 0.56 gives key 560, and 0.5604 would reuse that
  // picture.
  const int key = static_cast<int>(horizon * 1000.0f);
  if (auto it = made.find(key); it != made.end()) return it->second;
  constexpr int kHeight = 256;
  // Two columns are enough because the colour changes only from row to row; the panel stretches
  // the picture across the screen.
  auto picture = std::make_shared<bc::Texture>(2, kHeight);
  picture->name = "SeaBackdrop";
  const glm::vec4 zenith{0.30f, 0.58f, 0.86f, 1.0f}, haze{0.86f, 0.93f, 0.97f, 1.0f};
  const glm::vec4 skin{0.16f, 0.58f, 0.72f, 1.0f}, deep{0.02f, 0.17f, 0.32f, 1.0f};
  auto& px = picture->pixels();
  for (int y = 0; y < kHeight; ++y) {
    // Sampled at the row's centre, so v stays strictly between 0 and 1. With the sea line at 0.56,
    // row 142 (0.557) is the last of the sky and row 143 (0.561) the first of the sea.
    const float v = (static_cast<float>(y) + 0.5f) / kHeight;
    // Each half runs its own blend from 0 to 1. A horizon of 0 or 1 is harmless: the branch that
    // would divide by zero is then not taken.
    const glm::vec4 colour = v < horizon ? mix(zenith, haze, v / horizon) : mix(skin, deep, (v - horizon) / (1.0f - horizon));
    for (int x = 0; x < 2; ++x) {
      // Four bytes a pixel, row by row: x = 1 in row 3 starts at byte (3 * 2 + 1) * 4 = 28.
      const std::size_t i = (static_cast<std::size_t>(y) * 2 + static_cast<std::size_t>(x)) * 4;
      px[i] = static_cast<std::uint8_t>(colour.r * 255.0f);
      px[i + 1] = static_cast<std::uint8_t>(colour.g * 255.0f);
      px[i + 2] = static_cast<std::uint8_t>(colour.b * 255.0f);
      px[i + 3] = 255;
    }
  }
  made[key] = picture;
  return picture;
}

// Gives the source a named child object of its own under the owner.
bc::AudioSource* source(bc::GameObject* owner, const char* name) {
  return bc::GameObject::create(name, owner)->addComponent<bc::AudioSource>();
}

void buildLevelController() {
  auto* controller = bc::GameObject::create("LevelController")->addComponent<LevelController>();
  // The shipped table is applied at once, so prices and the like can be read from the controller
  // as soon as it exists.
  controller->applyTable(gameTable());
}

void buildSceneLoader() {
  bc::GameObject* root = bc::GameObject::create("SceneManagement");
  auto* loader = root->addComponent<SceneManagement>();
  loader->anim = root->addComponent<bc::Animator>();
  // The overlay lives under the loader, so it survives the loads it covers.
  bc::GameObject* canvas = ui::canvas("FadeCanvas", 1000, root);
  bc::Image* overlay = ui::panel(canvas, "fadeImage", {0.02f, 0.08f, 0.15f, 1.0f}, 0.0f, 0.0f);
  ui::text(&overlay->gameObject(), "Hint", "Loading...", {0.5f, 1.0f}, {0, -80}, {600, 50}, 30.0f, {0.75f, 0.87f, 0.95f, 1.0f});
  overlay->gameObject().addComponent<FadeOverlay>();
  // Starts switched off, otherwise the opaque panel would cover the splash screen.
  overlay->gameObject().setActive(false);
  loader->fadeImage = overlay;
}

void buildAudioController() {
  bc::GameObject* root = bc::GameObject::create("AudioController");
  auto* audio = root->addComponent<AudioController>();
  audio->buttonClickAudioSource = source(root, "buttonClickAudioSource");
  audio->backGroundMusic = source(root, "backGroundMusic");
  audio->backGroundMusic->setVolume(0.6f);
  audio->audioForSeaFx = source(root, "audioForSeaFx");
  audio->expectClip(*audio->audioForSeaFx, "Sea");
  audio->audioForSeaFx->setVolume(0.7f);
  audio->otherFx = source(root, "otherFx");
  audio->rottorAudioSource = source(root, "rottorAudioSource");
  audio->expectClip(*audio->rottorAudioSource, "Reel");
  // On the controller's own object: a new object would change every run's state hash.
  audio->uiFx = root->addComponent<bc::AudioSource>();
  // The lists are sized first: their entries are filled in place as the sounds are made.
  const auto effects = effectSoundNames();
  // Resizing either list after the entries are handed to expectClip could move them in memory, and
  // the sounds would no longer land in place.
  audio->backgroundSong.resize(6);
  audio->audiofx.resize(effects.size());
  for (std::size_t i = 0; i < audio->backgroundSong.size(); ++i)
    audio->expectClip(audio->backgroundSong[i], musicSoundName(static_cast<int>(i)));
  // Entry i belongs to the i-th effect name, so reordering the names renumbers the effects for
  // whatever picks them by index.
  for (std::size_t i = 0; i < effects.size(); ++i) audio->expectClip(audio->audiofx[i], std::string(effects[i]));
  audio->expectClip(audio->buttonclick, "ButtonClick");
}

// A small trawler riding the horizon, its rod bent over the side.
void fishingBoat(bc::GameObject* parent, glm::vec2 anchor, glm::vec2 waterline) {
  // Parts hang from the bottom centre of this node, with negative y going up, so the boat moves as
  // one piece.
  bc::GameObject* boat = ui::node(parent, "Boat", anchor, waterline, {220, 140});
  const auto part = [boat](const char* name, glm::vec4 colour, glm::vec2 pos, glm::vec2 size, float radius) {
    ui::image(boat, name, colour, {0.5f, 1.0f}, pos, size, radius)->raycastTarget = false;
  };
  part("Mast", {0.25f, 0.2f, 0.16f, 1.0f}, {-30, -78}, {6, 110}, 2.0f);
  part("Rod", {0.2f, 0.16f, 0.12f, 1.0f}, {70, -52}, {90, 4}, 2.0f);
  // Hangs from the rod's tip: the rod spans x 25 to 115 at y -52, and the line runs at x 114 from
  // y -52 down to 4.
  part("Line", {0.95f, 0.95f, 0.95f, 0.8f}, {114, -24}, {2, 56}, 1.0f);
  part("Cabin", {0.95f, 0.95f, 0.92f, 1.0f}, {-10, -40}, {70, 36}, 6.0f);
  part("Window", {0.3f, 0.55f, 0.75f, 1.0f}, {-2, -42}, {30, 14}, 4.0f);
  part("Hull", {0.72f, 0.2f, 0.16f, 1.0f}, {0, -14}, {200, 30}, 14.0f);
  part("Stripe", {0.97f, 0.97f, 0.95f, 1.0f}, {0, -22}, {188, 5}, 2.0f);
}

void buildSplashScreen() {
  auto* camera = bc::GameObject::create("Main Camera")->addComponent<bc::Camera>();
  camera->isMainCamera = true;
  camera->clearFlags = bc::CameraClear::SolidColor;
  // The same colour as the deep end of the backdrop's gradient.
  camera->backgroundColor = {0.02f, 0.17f, 0.32f, 1.0f};

  bc::GameObject* canvas = ui::canvas("SplashCanvas");
  // Uses the default sea line of 0.56, which must match the value given to the scenery below or
  // the boat leaves the horizon. It also comes first so that the scenery and texts lie over it.
  seaBackdrop(canvas);
  // The boat keeps to the left of the tagline, whose line is wide on a 4:3 screen.
  seaScenery(canvas, 0.56f, {0.78f, 150.0f}, 0.13f);

  bc::Text* title = ui::text(canvas, "Title", "Brinecast", {0.5f, 0.0f}, {0, 250}, {1000, 150}, 120.0f, c::text);
  title->bold = true;
  title->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  title->outlineWidth = 5.0f;
  ui::text(canvas, "Tagline", "Cast off. Reel in. Sea fishing on the open water.", {0.5f, 0.0f}, {0, 345}, {1000, 50}, 30.0f,
           {0.04f, 0.2f, 0.36f, 1.0f});

  ui::image(canvas, "LoadingTrack", {0.0f, 0.0f, 0.0f, 0.35f}, {0.5f, 1.0f}, {0, -90}, {520, 18}, 9.0f)->raycastTarget = false;
  // Four units narrower than the track at each end and three at top and bottom, which leaves the
  // track showing as a rim.
  bc::Image* bar = ui::image(canvas, "LoadingBar", c::gold, {0.5f, 1.0f}, {0, -90}, {512, 12}, 6.0f);
  bar->fill = bc::ImageFill::Horizontal;
  bar->fillAmount = 0.0f;
  bar->raycastTarget = false;
  bc::Text* label = ui::text(canvas, "LoadingHint", "Loading", {0.5f, 1.0f}, {0, -130}, {400, 44}, 28.0f);
  auto* hint = canvas->addComponent<LoadingHint>();
  // Takes its time from the splash's own constant, so changing that keeps the two in step.
  hint->seconds = Splash::kSeconds;
  hint->bar = bar;
  hint->label = label;

  bc::GameObject::create("Splash")->addComponent<Splash>();
}

}  // namespace

// The horizon places only the boat. The sun hangs a fixed distance from the top edge, so a lower
// sea line does not move it.
void seaScenery(bc::GameObject* parent, float horizon, glm::vec2 sun, float boatAt) {
  bc::Image* glow = ui::image(parent, "SunGlow", {1.0f, 0.97f, 0.85f, 0.35f}, {sun.x, 0.0f}, {0, sun.y}, {180, 180}, 90.0f);
  glow->raycastTarget = false;
  bc::Image* disc = ui::image(parent, "Sun", {1.0f, 0.92f, 0.62f, 1.0f}, {sun.x, 0.0f}, {0, sun.y}, {120, 120}, 60.0f);
  disc->raycastTarget = false;
  // On the sea line whatever the screen's shape: the backdrop stretches, so the line moves.
  fishingBoat(parent, {boatAt, horizon}, {0, -8.0f});
}

bc::GameObject* seaBackdrop(bc::GameObject* parent, float horizon) {
  bc::Image* sky = ui::panel(parent, "Backdrop", {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0.0f);
  sky->sprite = backdropPicture(horizon);
  sky->raycastTarget = false;
  // The crests become children of the backdrop, so switching the returned object off hides them
  // too. The sun and boat are added to the parent instead and are not covered by that.
  bc::GameObject* backdrop = &sky->gameObject();
  // Long soft crests toward the horizon, wider and brighter toward the viewer.
  for (int i = 0; i < 4; ++i) {
    // The gaps widen toward the viewer: the four crests lie 26, 66, 150 and 278 under the sea
    // line, with widths growing from 704 to 1280.
    const float below = 26.0f + static_cast<float>(i * i) * 22.0f + static_cast<float>(i) * 18.0f;  // under the sea line
    const float width = 1280.0f * (0.55f + 0.15f * static_cast<float>(i));
    // Even crests sit left of centre and odd ones right, so they do not stack into a column.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 140.0f;
    bc::Image* crest = ui::image(backdrop, "Crest" + std::to_string(i), {1.0f, 1.0f, 1.0f, 0.07f + 0.03f * static_cast<float>(i)},
                                 {0.5f, horizon}, {x, below}, {width, 8.0f + 3.0f * static_cast<float>(i)}, 6.0f);
    crest->raycastTarget = false;
  }
  // Passes on the caller's sea line, as the component would otherwise keep its own default. Every
  // call adds another component, so call this once per canvas.
  parent->addComponent<ShellWorld>()->horizon = horizon;
  return backdrop;
}

// Nothing here looks for existing singletons: a second call builds the whole set again and relies
// on the components to remove the extra copies.
void buildShellSingletons() {
  buildLevelController();
  buildSceneLoader();
  buildAudioController();
  bc::GameObject::create("AdMob")->addComponent<AdMob>();
  bc::GameObject::create("FireBaseController")->addComponent<FireBaseController>();
}

void buildSplashScene(bc::Scene&) {
  buildShellSingletons();
  buildSplashScreen();
}

}  // namespace brine
