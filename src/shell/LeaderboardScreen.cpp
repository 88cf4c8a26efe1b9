/*
 * Builds the leaderboard screen in code from two sets of scores, the plain and the assisted.
 * open() lays out the headings, merges both sets' reports into one list by time, and attaches the
 * component that the Back button closes. One static reference tracks the screen on show: awake()
 * closes the earlier screen and takes its place, and close() gives the place up.
 */
#include "shell/LeaderboardScreen.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "content/UiBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/FocusScope.h"

namespace brine {
namespace {
const glm::vec4 kAssistedColour{0.59f, 0.78f, 1.0f, 1.0f};  // as on the result screen
}  // namespace

std::string localDateText(double secondsSinceEpoch) {
  // The cast drops the fraction of a second; the text stops at minutes anyway.
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "-";
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
  return buffer;
}

void LeaderboardScreen::awake() {
  // The earlier screen is closed before the reference is overwritten, since afterwards nothing
  // here would lead to it.
  if (instance && instance.get() != this) instance->close();
  instance = this;
}

void LeaderboardScreen::close() {
  // Cleared only when it still points here, so closing one screen cannot drop the reference to
  // another.
  if (instance.get() == this) instance.reset();
  bc::destroy(&gameObject());
}

LeaderboardScreen* LeaderboardScreen::open(const bc::PlayerScores& scores, const std::string& playerName,
                                           const bc::PlayerScores& assisted) {
  bc::Engine* engine = bc::Engine::current();
  // Leaving before beginBuild() matters: past that call there is no other return, so endBuild() is
  // reached to match it.
  if (!engine) return nullptr;
  namespace c = ui::colors;
  engine->beginBuild();

  bc::GameObject* root = ui::canvas("LeaderboardScreen", 800);
  ui::panel(root, "Shade", c::shade, 0.0f, 0.0f);  // takes the clicks meant for the scene below
  // Opaque, and short enough for the lowest canvas (a 2.17:1 phone is 652 reference pixels high).
  bc::Image* box = ui::image(root, "Window", {c::panel.r, c::panel.g, c::panel.b, 1.0f}, {0.5f, 0.5f}, {0, 0}, {780, 560}, 28.0f);
  box->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  box->outlineWidth = 3.0f;
  bc::GameObject* window = &box->gameObject();
  ui::text(window, "Title", "Leaderboard", {0.5f, 0.0f}, {0, 50}, {700, 64}, 50.0f, c::gold);
  ui::text(window, "Player", playerName.empty() ? "Your scores" : playerName, {0.5f, 0.0f}, {0, 102}, {700, 36}, 26.0f);

  // An unreachable board and a board without a score are told apart, so a failed query does not
  // read as "no score yet".
  std::string bestLine;
  if (!scores.loaded) bestLine = "The leaderboard cannot be reached right now.";
  else if (!scores.best) bestLine = "No score yet: finish a level to get on the board.";
  else bestLine = "Best: " + std::to_string(*scores.best) + " points";
  // The two sentences are longer than a score, hence the smaller type.
  ui::text(window, "Best", bestLine, {0.5f, 0.0f}, {0, 150}, {700, 48}, scores.best ? 38.0f : 28.0f);
  const bool anyAssisted = assisted.loaded && assisted.best;
  if (anyAssisted)
    ui::text(window, "AssistedBest", "Best assisted: " + std::to_string(*assisted.best) + " points", {0.5f, 0.0f}, {0, 190},
             {700, 32}, 24.0f, kAssistedColour);

  // Both boards' reports, newest first, the assisted ones marked.
  struct Row {
    bc::LeaderboardEntry entry;
    bool assisted;
  };
  std::vector<Row> rows;
  if (scores.loaded)
    for (const bc::LeaderboardEntry& entry : scores.recent) rows.push_back({entry, false});
  if (assisted.loaded)
    for (const bc::LeaderboardEntry& entry : assisted.recent) rows.push_back({entry, true});
  // The sort is stable and the plain reports went in first, so at equal times a plain report
  // stands above an assisted one.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.entry.time > b.entry.time; });
  if (!rows.empty()) {
    // The list moves down to make room for the assisted best. Even then the eighth row sits at 228
    // + 36 + 7 * 28 = 460 in a window 560 high, above the Back button placed 50 from the bottom.
    const float top = anyAssisted ? 228.0f : 206.0f;
    ui::text(window, "RecentTitle", "Recent scores", {0.5f, 0.0f}, {0, top}, {700, 34}, 26.0f, c::gold);
    // The limit applies to the merged list: with eight reports from each board, only the newest
    // eight of the sixteen are shown, whichever board they come from.
    for (int row = 0; row < static_cast<int>(rows.size()) && row < kRecentCount; ++row) {
      const Row& r = rows[static_cast<std::size_t>(row)];
      const float y = top + 36.0f + 28.0f * static_cast<float>(row);
      ui::text(window, "Score" + std::to_string(row), std::to_string(r.entry.score), {0.5f, 0.0f}, {-200, y}, {200, 28}, 24.0f,
               c::text, bc::TextAnchor::MiddleRight);
      ui::text(window, "Date" + std::to_string(row), localDateText(r.entry.time), {0.5f, 0.0f}, {60, y}, {260, 28}, 22.0f,
               c::text, bc::TextAnchor::MiddleLeft);
      if (r.assisted)
        ui::text(window, "Assisted" + std::to_string(row), "assisted", {0.5f, 0.0f}, {270, y}, {140, 28}, 20.0f,
                 kAssistedColour, bc::TextAnchor::MiddleLeft);
    }
  }

  bc::Button* back = ui::button(window, "CloseLeaderboard", "Back", {0.5f, 1.0f}, {0, -50}, {240, 68}, c::buttonBlue);
  auto* screen = root->addComponent<LeaderboardScreen>();
  // The button's listener keeps a reference that it tests on each press, not a bare pointer to the
  // component.
  bc::Ref<LeaderboardScreen> ref = screen;
  back->addListener([ref] {
    if (ref) ref->close();
  });
  bc::addFocusScope(*root, back, back);
  engine->endBuild();
  return screen;
}

}  // namespace brine
