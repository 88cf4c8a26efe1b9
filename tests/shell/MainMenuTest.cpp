/*
 * Drives the main menu through whole visits: first launch and its coins, the save notice, the
 * rating prompt, settings, quit, scene changes, leaderboard, account and feedback panels, and the
 * layout. The Menu fixture owns a ShellWorld, loads the Base scene once for the singletons and
 * then MainMenu for each visit. Stored settings, the clock and the fakes have to be prepared
 * before the visit that reads them. Tests then call the menu's handlers or click named buttons,
 * run frames or seconds for the delayed effects, and look at the preferences, the log, the fakes
 * and the panels. The save notice's wording is also checked directly, without a menu.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"

#include "ShellWorld.h"
#include "TempStore.h"
#include "data/Utility.h"
#include "platform/core/Animator.h"
#include "shell/AudioController.h"
#include "shell/FireBaseController.h"
#include "shell/LeaderboardScreen.h"
#include "shell/MainMenu.h"
#include "shell/SaveNotice.h"
#include "shell/SceneManagement.h"

namespace brine {
namespace {

using testing::ShellWorld;

// Holds what one test needs to enter the menu repeatedly. The menu pointer is null until the first
// visit, and the input source captures this, so the object must stay where it was built.
struct Menu {
  ShellWorld world;
  MainMenu* menu = nullptr;
  bool escapeNext = false;

  explicit Menu(bool online = false) {
    world.reach->setOnline(online);
    // A press lasts for one call of this source: the call that finds escapeNext set presses the
    // key and clears the request, and the next one sees the key still held and lets it go.
    world.engine.setInputSource([this](bc::Input& in) {
      if (escapeNext) in.keyPress(bc::Key::Escape);
      else if (in.key(bc::Key::Escape)) in.keyRelease(bc::Key::Escape);
      escapeNext = false;
    });
  }
  // A visit: the splash's singletons once, then the main menu (again).
  void visit() {
    // Base is skipped once the controller exists, so changes a test makes to the singletons carry
    // over into the next visit.
    if (!LevelController::instance) {
      world.engine.loadScene("Base");
      world.frames(1);
    }
    world.engine.loadScene("MainMenu");
    world.frames(1);
    world.seconds(0.1f);  // past the rating check's short wait
    // Each load builds the menu anew, so the pointer is looked up again; a MainMenu pointer saved
    // before visit() must not be used after it.
    menu = world.findComponent<MainMenu>();
  }
  void pressEscape() {
    escapeNext = true;
    // One frame for the press and one for the release. Without the second the key would still be
    // held, and another pressEscape would not be a new press.
    world.frames(2);
  }
  bc::Animator& settings() { return *menu->settingPanel->getComponent<bc::Animator>(); }
  // The fallback of -1 keeps "nothing stored" apart from a balance of zero.
  int coins() const { return bc::Prefs::getInt(Utility::COIN, -1); }
};

TEST(MainMenu, FirstLaunchOnlineFetchesAndGrantsTheCoinsOnlyAtPlay) {
  Menu m(true);
  bc::FakeFetchResponse response;
  // 777 differs from the built-in 400, so the amounts below can only come from the fetched answer.
  response.values = {{"CoinForFirstTime", 777.0}};
  m.world.remote->setResponse(response);
  m.visit();
  ASSERT_NE(m.menu, nullptr);
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(1), 0), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), 1);
  EXPECT_TRUE(parseDateValue(bc::Prefs::getString(Utility::SYS_STRING)).has_value());
  EXPECT_EQ(m.world.logCount("Fetching data..."), 1);
  EXPECT_EQ(m.world.remote->fetchRequests().front(), 0.0);  // always asks the service
  // Between the fetch and Play the amount waits in startCoinAmount alone; no balance is stored
  // yet.
  EXPECT_FALSE(bc::Prefs::hasKey(Utility::COIN));
  EXPECT_EQ(LevelController::instance->startCoinAmount, 777);
  m.menu->Play();
  EXPECT_EQ(m.coins(), 777);
  EXPECT_EQ(bc::Prefs::getInt(Utility::FirstInstall, 0), 1);
}

// Offline there is no answer to wait for, so the built-in 400 is stored during the visit itself.
TEST(MainMenu, FirstLaunchOfflineGrantsAtOnceAndOnlyOnce) {
  Menu m(false);
  m.visit();
  // Moved off its usual value so that the second visit has something to put back: 0.9 must return
  // to 0.5.
  LevelController::instance->decreaseDifficulty = 0.9f;
  EXPECT_EQ(m.coins(), 400);
  // Stands for a player who has spent coins. Any repeated grant, from Play, Shop or the second
  // visit, would change the 35.
  bc::Prefs::setInt(Utility::COIN, 35);
  m.menu->Play();
  m.menu->Shop();
  m.visit();
  EXPECT_EQ(m.coins(), 35);
  EXPECT_FLOAT_EQ(LevelController::instance->decreaseDifficulty, 0.5f);
  EXPECT_EQ(m.world.remote->fetchRequests().size(), 0u);
}

TEST(MainMenu, TheFirstRunGrantIsOneCommitOfTheFlagAndTheCoins) {
  Menu m(false);
  TempStore file;
  // Refusing just the coin write makes a half-done grant visible: if the flag were committed by
  // itself, it would be found in the reopened file.
  file.refuseWritesOf(std::string(Utility::COIN));
  m.visit();
  // The flag alone in the file would mean the coins are never granted.
  EXPECT_FALSE(file.reopened()->hasKey(std::string(Utility::FirstInstall)));
  EXPECT_EQ(m.coins(), 400);  // this run still has them
}

TEST(MainMenu, ADamagedSaveIsToldOnceCalmlyWithWhereTheOldFileIs) {
  Menu m(false);
  // The store is opened on bytes that are no database, which starts a fresh save and leaves a
  // problem for the menu to tell.
  TempStore file("this is not a database at all, just some bytes");
  m.visit();
  SaveNotice* notice = m.world.findComponent<SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->panel->activeSelf());
  EXPECT_EQ(notice->title->text, "A fresh save was started");
  const std::string& body = notice->body->text;
  // Only the start of the kept file's name is compared; whatever follows "corrupt-" is left open.
  EXPECT_NE(body.find("kept, unchanged:\n" + file.folder() + "/progress.db.corrupt-"), std::string::npos) << body;
  m.world.find("CloseSaveNotice")->getComponent<bc::Button>()->click();
  m.world.frames(1);
  EXPECT_FALSE(notice->panel->activeSelf());
  // The new visit brings a new notice object, so the old pointer is not reused. Its panel stays
  // hidden and the log still counts one showing, from the first visit.
  m.visit();
  EXPECT_FALSE(m.world.findComponent<SaveNotice>()->panel->activeSelf());
  EXPECT_EQ(m.world.logCount("Save notice shown"), 1);
}

TEST(MainMenu, NoNoticeWhenSavingIsFine) {
  Menu m(false);
  TempStore file;
  m.visit();
  SaveNotice* notice = m.world.findComponent<SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->panel->activeSelf());
  EXPECT_EQ(m.world.logCount("Save notice shown"), 0);
}

// The texts are built from hand-made problems, with no store involved. A restored save must name
// the copy that was set aside, one that cannot be written must name the file itself, and a default
// problem gives an empty title, meaning there is nothing to tell.
TEST(SaveNotice, SaysWhatHappenedThatTheFileIsKeptAndWhere) {
  const SaveNoticeText restored =
      saveNoticeText({bc::SaveProblem::Kind::Restored, "/d/progress.db", "/d/progress.db.corrupt-1", "malformed"});
  EXPECT_NE(restored.body.find("could not be read"), std::string::npos);
  EXPECT_NE(restored.body.find("/d/progress.db.corrupt-1"), std::string::npos);
  const SaveNoticeText unsaved = saveNoticeText({bc::SaveProblem::Kind::NotSaving, "/d/progress.db", "", "denied"});
  EXPECT_EQ(unsaved.title, "Progress is not being saved");
  EXPECT_NE(unsaved.body.find("/d/progress.db"), std::string::npos);
  EXPECT_NE(unsaved.body.find("left as it is"), std::string::npos);
  EXPECT_TRUE(saveNoticeText({}).title.empty());
}

TEST(MainMenu, EveryVisitUnlocksLevelOneAndResetsTheLineBreaks) {
  Menu m;
  m.visit();
  // Undoes the unlock and raises the counter by hand, so that passing values can only come from
  // the second visit and not from the first.
  bc::Prefs::setInt(Utility::levelKey(1), 0);
  LevelController::instance->counterRopeTorn = 2;
  m.visit();
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(1), 0), 1);
  EXPECT_EQ(LevelController::instance->counterRopeTorn, 0);
}

// The limit is inclusive: 11:59 is too early and 12:00 is enough. The span of three days and one
// hour has an hour part of just 1, so the whole span has to be compared, not its hours. The
// negative rows set the clock back, which must not bring the prompt, however large the gap.
TEST(MainMenu, TheRatingPromptComesOnTheFirstVisitTwelveHoursOnAndOnlyOnce) {
  const struct {
    std::int64_t later;  // ticks after the first visit
    bool prompt;
  } cases[] = {{11 * kTicksPerHour + 59 * kTicksPerMinute, false},
               {12 * kTicksPerHour, true},
               {3 * kTicksPerDay + 1 * kTicksPerHour, true},
               {-1 * kTicksPerHour, false},
               {-2 * kTicksPerDay, false}};
  for (const auto& c : cases) {
    Menu m;
    m.visit();
    ASSERT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), 1);
    EXPECT_FALSE(m.menu->ratePanel->activeSelf());
    m.world.clock->advance(c.later);
    m.visit();
    EXPECT_EQ(m.menu->ratePanel->activeSelf(), c.prompt) << c.later;
    // Firsttime is 1 while the prompt is still to come and 2 once it has been shown.
    EXPECT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), c.prompt ? 2 : 1);
    // One line after two visits: the first visit only stores the date, the second reads it back
    // and compares.
    EXPECT_EQ(m.world.logCount("oldDate: 2024-03-10 11:00:00"), 1);
    EXPECT_EQ(m.world.logCount("Difference: "), 1);
    // Every later visit: none.
    m.world.clock->advance(2 * kTicksPerDay);
    m.visit();
    // Checked only for the rows already prompted. Two more days can bring the others their first
    // prompt: 11:59 plus 48 hours is well past twelve.
    if (c.prompt) {
      EXPECT_FALSE(m.menu->ratePanel->activeSelf());
    }
  }
}

TEST(MainMenu, AnAlteredFirstVisitDateShowsNoPromptAndIsCheckedAgainNextVisit) {
  // The texts fail in different ways: some are not numbers, the long run of nines does not fit in
  // 64 bits, and the last one is a well-formed 64-bit number that is still refused as a date.
  for (const char* stored : {"", "garbage", "12x", "9999999999999999999999", "3155378976000000000"}) {
    Menu m;
    bc::Prefs::setInt(Utility::Firsttime, 1);
    bc::Prefs::setString(Utility::SYS_STRING, stored);
    // Five days is far beyond the twelve hours, so a readable date would have brought the prompt;
    // its absence comes from the stored text.
    m.world.clock->advance(5 * kTicksPerDay);
    m.visit();
    EXPECT_FALSE(m.menu->ratePanel->activeSelf()) << stored;
    // The state stays at 1, so the next visit runs the check again.
    EXPECT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), 1) << stored;
    EXPECT_EQ(m.world.logCount("is not a date"), 1) << stored;
  }
}

TEST(MainMenu, TheSettingsButtonOpensAndClosesThePanel) {
  Menu m;
  m.visit();
  EXPECT_FALSE(m.menu->isSettingsOpen());
  m.menu->SettingOnclick();
  // Gives the panel's animation time to finish before its Window is looked at; the same wait
  // follows the closing press.
  m.world.seconds(0.5f);
  EXPECT_TRUE(m.menu->settingPanel->find("Window")->activeSelf());
  m.menu->SettingOnclick();
  m.world.seconds(0.5f);
  EXPECT_FALSE(m.menu->settingPanel->find("Window")->activeSelf());
  const auto& history = m.settings().history();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0], "Open");
  EXPECT_EQ(history[1], "Close");
  // Each press clicks.
  EXPECT_EQ(m.world.sound.playsOf(AudioController::instance->buttonclick), 2);
}

TEST(MainMenu, TheSwitchesShowTheStoredSettings) {
  Menu m;
  // Only the sound is stored as off; the music has no stored value and has to count as on. In both
  // image lists entry 1 is the on picture and entry 0 the off one.
  bc::Prefs::setInt(Utility::Sound, 0);
  m.visit();
  EXPECT_EQ(m.menu->music->targetGraphic->sprite, m.menu->musicImages[1]);
  EXPECT_EQ(m.menu->sound->targetGraphic->sprite, m.menu->soundImages[0]);
  m.menu->ChangeMusic();
  m.menu->ChangeSound();
  // With -1 as the fallback, a 0 here proves that the switch wrote its new state.
  EXPECT_EQ(bc::Prefs::getInt(Utility::Music, -1), 0);
  EXPECT_EQ(bc::Prefs::getInt(Utility::Sound, -1), 1);
  EXPECT_EQ(m.menu->music->targetGraphic->sprite, m.menu->musicImages[0]);
  EXPECT_EQ(m.menu->sound->targetGraphic->sprite, m.menu->soundImages[1]);
  EXPECT_TRUE(AudioController::instance->backGroundMusic->mute());
}

TEST(MainMenu, TheBackKeyTogglesTheQuitPanelAlsoWithTheSettingsOpen) {
  Menu m;
  m.visit();
  m.pressEscape();
  EXPECT_TRUE(m.menu->quitPanel->activeSelf());
  m.pressEscape();
  EXPECT_FALSE(m.menu->quitPanel->activeSelf());
  // The quit panel is still open from neither press at this point, so the next one must open it
  // over the settings without closing them.
  m.menu->SettingOnclick();
  m.pressEscape();
  EXPECT_TRUE(m.menu->quitPanel->activeSelf());
  EXPECT_TRUE(m.menu->isSettingsOpen());
}

TEST(MainMenu, PlayAndShopStayWhileTheirScenesAreMissingAndShopRemembersTheMenu) {
  Menu m;
  m.visit();
  // Neither target scene is registered yet, so both calls should only log. The three seconds leave
  // room for a delayed scene change that would wrongly leave the menu.
  m.menu->Play();
  m.menu->Shop();
  m.world.seconds(3.0f);
  EXPECT_EQ(m.world.activeScene(), "MainMenu");
  EXPECT_EQ(m.world.logCount("the LevelSelection scene is not in this build"), 1);
  EXPECT_EQ(m.world.logCount("the Shop scene is not in this build"), 1);
  EXPECT_EQ(bc::Prefs::getString(Utility::LAST_STATE), "MainMenu");
  // With the scene there, Play goes through the loader.
  m.world.engine.registerExtraScene("LevelSelection", [](bc::Scene&) {});
  m.menu->Play();
  // The loader covers the screen as soon as Play returns, while the scene itself changes only
  // after the wait below.
  EXPECT_TRUE(SceneManagement::instance->isCovering());
  m.world.seconds(2.1f);
  EXPECT_EQ(m.world.activeScene(), "LevelSelection");
}

TEST(MainMenu, TheLeaderboardButtonWorksOnlyWhenSignedIn) {
  Menu m;
  m.visit();
  LevelController::instance->setPoints(1250);
  // Pressed before signing in: no report goes out and no screen opens, even after frames in which
  // an answer could have arrived.
  m.menu->ShowLeaderBoard();
  m.world.frames(2);
  EXPECT_TRUE(m.world.games->reports().empty());
  EXPECT_FALSE(LeaderboardScreen::instance);

  LeaderboardManager::Initialize();
  LeaderboardManager::Authenticate();
  m.world.frames(1);
  ASSERT_TRUE(LeaderboardManager::isloggedin);
  // Two presses send two reports but must leave a single screen, not one stacked on the other.
  for (int press = 0; press < 2; ++press) {
    m.menu->ShowLeaderBoard();
    m.world.frames(2);
  }
  ASSERT_EQ(m.world.games->reports().size(), 2u);
  EXPECT_EQ(m.world.games->reports()[1].score, 1250);
  EXPECT_EQ(m.world.logCount("New Score:1250"), 2);
  ASSERT_TRUE(LeaderboardScreen::instance);
  EXPECT_EQ(m.world.countComponents<LeaderboardScreen>(), 1);
}

TEST(MainMenu, RateStorePageAndQuitButtons) {
  Menu m;
  m.visit();
  m.menu->RatePanel();
  EXPECT_TRUE(m.menu->ratePanel->activeSelf());
  // Opening the panel by its button leaves the state at 1, so it does not use up the timed prompt.
  EXPECT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), 1);
  m.menu->MoreGames();
  ASSERT_EQ(m.world.opener->opened().size(), 1u);
  EXPECT_EQ(m.world.opener->opened()[0], "market://details?id=com.brinecast.game");
  // The page is the store link of the settings.
  services().settings.storeLink = "market://details?id=com.brinecast.beta";
  m.menu->MoreGames();
  ASSERT_EQ(m.world.opener->opened().size(), 2u);
  EXPECT_EQ(m.world.opener->opened()[1], "market://details?id=com.brinecast.beta");
}

TEST(MainMenu, TheRatingAndAccountPanelsAreWired) {
  Menu m;
  m.visit();
  m.menu->RatePanel();
  m.world.frames(1);
  // Four stars lead to the store page, where two or three open the feedback form, as the next test
  // shows.
  m.world.find("Star4")->getComponent<bc::Button>()->click();
  m.world.seconds(0.6f);
  EXPECT_FALSE(m.menu->ratePanel->activeSelf());
  ASSERT_EQ(m.world.opener->opened().size(), 1u);
  EXPECT_EQ(m.world.opener->opened()[0], "market://details?id=com.brinecast.game");

  m.menu->SettingOnclick();
  m.world.seconds(0.3f);
  m.world.find("Account")->getComponent<bc::Button>()->click();
  m.world.frames(1);
  ASSERT_TRUE(m.world.find("accountPanel"));
  FireBaseController& remote = *FireBaseController::instance;
  // Both fields must be wired to the controller before they are read through it.
  ASSERT_TRUE(remote.inputFieldEmail && remote.inputFieldPassword);
  EXPECT_EQ(remote.inputFieldPassword->contentType, bc::InputContent::Password);
  // As long as the account checks accept: a valid address or password is never cut short.
  EXPECT_EQ(remote.inputFieldEmail->characterLimit, 254);
  EXPECT_EQ(remote.inputFieldEmail->byteLimit, 254);
  EXPECT_EQ(remote.inputFieldPassword->characterLimit, 1024);
  EXPECT_EQ(remote.inputFieldPassword->byteLimit, 1024);
  remote.inputFieldEmail->setText("skipper@example.com");
  remote.inputFieldPassword->setText("harbour-lights");
  m.world.find("SignUpUSer")->getComponent<bc::Button>()->click();
  // Sign-up is answered over later frames, so the user is not expected straight after the click.
  m.world.frames(3);
  EXPECT_TRUE(remote.user.has_value());
  // rfind with position 0 can match only at the very start, so this is a prefix test; the rest of
  // the status text is left open.
  EXPECT_EQ(m.world.find("accountPanel/Window/Status")->getComponent<bc::Text>()->text.rfind("Signed in as ", 0), 0u);
}

// Backing out of the feedback form sends nothing and leaves the prompt's stored state alone; the
// form still sends afterwards.
TEST(MainMenu, TheFeedbackFormCancelsWithoutSending) {
  Menu m;
  m.visit();
  m.menu->RatePanel();
  m.world.frames(1);
  m.world.find("Star3")->getComponent<bc::Button>()->click();
  m.world.seconds(0.6f);
  // The form and its field are looked up once and used for both rounds, since cancelling hides the
  // form and does not destroy it.
  bc::GameObject* form = m.world.find("sendMailPanel");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->activeSelf());
  auto* field = m.world.find("inputfieldMail")->getComponent<bc::InputField>();
  field->setText("the reel sticks");
  m.world.find("CancelFeedback")->getComponent<bc::Button>()->click();
  m.world.frames(1);
  EXPECT_TRUE(m.world.opener->opened().empty());
  EXPECT_FALSE(form->activeSelf());
  EXPECT_FALSE(m.menu->ratePanel->activeSelf());
  // Cancelling also empties the field, so the dropped text cannot turn up in the next message.
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), 1);

  m.menu->RatePanel();
  m.world.frames(1);
  m.world.find("Star2")->getComponent<bc::Button>()->click();
  m.world.seconds(0.6f);
  field->setText("more fish");
  m.world.find("SendButtonOnclick")->getComponent<bc::Button>()->click();
  ASSERT_EQ(m.world.opener->opened().size(), 1u);
  // The text travels inside a link, so its space has to arrive as %20.
  EXPECT_NE(m.world.opener->opened()[0].find("&body=more%20fish"), std::string::npos);
}

}  // namespace
// On every screen shape PLAY and STORE keep a clear band above the bottom row of buttons, and
// all of them are whole on screen.
TEST(MainMenu, TheMiddleButtonsKeepClearOfTheBottomRow) {
  struct Shape {
    int width, height;
  };
  // The shapes are 4:3, 16:9 and 20:9, from nearly square to very wide.
  for (const Shape& shape : {Shape{1024, 768}, Shape{1280, 720}, Shape{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Menu m;
    // Declared after m, so it is destroyed first, while the engine it was given still exists.
    bc::UiSystem ui{m.world.engine};  // lays the widgets out each frame
    // The size is set before the visit, so the menu is built and laid out for this shape from its
    // first frame.
    m.world.engine.screen().width = shape.width;
    m.world.engine.screen().height = shape.height;
    m.visit();
    m.world.frames(2);
    auto rectOf = [&](const char* name) {
      bc::GameObject* o = m.world.find(name);
      // ASSERT_NE cannot stand here, because its bare return does not compile in a lambda that
      // returns a value. A missing widget is recorded as a failure and an empty rectangle lets the
      // other checks go on.
      EXPECT_NE(o, nullptr) << name;
      return o ? o->getComponent<bc::UiRect>()->rect : bc::UiRectF{};
    };
    const bc::UiRectF store = rectOf("Shop"), play = rectOf("Play"), title = rectOf("Title");
    const auto* canvas = m.world.find("MenuCanvas")->getComponent<bc::Canvas>();
    for (const char* name : {"ShowLeaderBoard", "RatePanel", "MoreGames"}) {
      const bc::UiRectF row = rectOf(name);
      // y grows downwards, so a widget's lower edge is y + h. With STORE at y 400 and 100 high, a
      // button of the row has to start at 516 or lower on the screen.
      EXPECT_GE(row.y - (store.y + store.h), 16.0f) << name << " crowds STORE";
      EXPECT_LE(row.y + row.h, canvas->canvasSize.y) << name;
    }
    // Touching edges are allowed here; the 16 units of clearance apply only between STORE and the
    // bottom row.
    EXPECT_GE(play.y, title.y + title.h) << "PLAY under the title";
    EXPECT_GE(store.y, play.y + play.h) << "STORE under PLAY";
  }
}

}  // namespace brine
