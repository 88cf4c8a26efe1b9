#pragma once
// Saved-progress keys and scene names. Stored keys, scene lists and scripts all use these exact
// texts, odd spellings included, so they live in one place. Keys compare case-sensitively.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Enums.h"

namespace brine {

struct Utility {
  // Prefix of most keys; not a key itself.
  static constexpr std::string_view GAME_NAME = "Brinecast";

  static constexpr std::string_view COIN = "Brinecastcoin";
  static constexpr std::string_view LEVEL_NUMBER = "BrinecastLevel_Number_";  // + level number
  static constexpr std::string_view LAST_STATE = "BrinecastLast_State";
  static constexpr std::string_view COMPLETE = "BrinecastComplete";
  static constexpr std::string_view FAILED = "BrinecastFailed";  // a level status, not a key
  static constexpr std::string_view Sound = "BrinecastSound";
  static constexpr std::string_view Music = "BrinecastMusic";

  static constexpr std::string_view SPLASH = "Splash";
  static constexpr std::string_view MAIN_MENU = "MainMenu";
  static constexpr std::string_view LEVEL_SELECTION = "LevelSelection";
  static constexpr std::string_view SHOP = "Shop";
  static constexpr std::string_view GAME_PLAY = "GamePlay";
  static constexpr std::string_view OBJECTIVE = "Objective";
  static constexpr std::string_view LEVEL_TASK = "LevelTask";
  static constexpr std::string_view TASK_COMPLETE = "Task Complete";  // a level status, not a scene

  static constexpr std::string_view FishingRod = "fishingRod";  // + rod value + 1, no prefix
  static constexpr std::string_view Biat = "Biat";              // + bait value + 1, no prefix
  static constexpr std::string_view AUDIO = "BrinecastAUDIO";
  static constexpr std::string_view MUSIC = "BrinecastMUSIC";
  static constexpr std::string_view LAST_UNLOCKED_LEVEL = "BrinecastLastUnlockedLevel";
  static constexpr std::string_view GAMECOMPLETE = "BrinecastGameComplete";
  static constexpr std::string_view Firsttime = "BrinecastFirsttime";
  static constexpr std::string_view FirstInstall = "BrinecastFirstinstall";  // lower-case "install"
  static constexpr std::string_view POINTS = "BrinecastPOINTS";
  // The fish journal, each + the fish's resource number (1 to 14).
  static constexpr std::string_view JOURNAL_LANDED = "BrinecastJournalLanded";
  static constexpr std::string_view JOURNAL_FIRST = "BrinecastJournalFirst";
  static constexpr std::string_view JOURNAL_LAST = "BrinecastJournalLast";
  static constexpr std::string_view JOURNAL_BEST_FIGHT = "BrinecastJournalBestFight";  // centiseconds
  static constexpr std::string_view JOURNAL_HEAVIEST = "BrinecastJournalHeaviest";     // grams
  // The player's options, 1 when on (PlayOptions), and the mark of a level last won with the
  // fight's tolerances eased, + the level number.
  static constexpr std::string_view ASSIST_RELAXED_FIGHT = "BrinecastAssistRelaxedFight";
  static constexpr std::string_view ASSIST_NO_LINE_BREAKS = "BrinecastAssistNoLineBreaks";
  static constexpr std::string_view ONE_BUTTON_REEL = "BrinecastOneButtonReel";
  static constexpr std::string_view TAP_TO_GRAB_REEL = "BrinecastTapToGrabReel";
  static constexpr std::string_view AUDIO_CUE = "BrinecastAudioCue";
  static constexpr std::string_view CAPTIONS = "BrinecastCaptions";
  static constexpr std::string_view REDUCED_MOTION = "BrinecastReducedMotion";
  static constexpr std::string_view LEVEL_ASSISTED = "BrinecastLevelAssisted";
  // The player's controls (ControlBindings), + the action's number: a key's name, and a gamepad
  // button's or axis's name.
  static constexpr std::string_view CONTROL_KEY = "BrinecastControlKey";
  static constexpr std::string_view CONTROL_PAD = "BrinecastControlPad";
  // The texts' size in percent: 100, 125 or 150 (PlayOptions::textSize).
  static constexpr std::string_view TEXT_SIZE = "BrinecastTextSize";

  // Other fixed texts: the level result scene (loaded by name, not a scene-list constant), the
  // first-visit date key and the landed-fish flag.
  static constexpr std::string_view LEVEL_WIN = "LevelWin";  // the level result scene
  static constexpr std::string_view SYS_STRING = "sysString";
  static constexpr std::string_view LEVEL_COMPLETE_FLAG = "LevelComplete";

  // "BrinecastLevel_Number_5" for level 5: non-zero once the level is unlocked.
  static std::string levelKey(int32_t levelNumber);
  // "BrinecastLevelAssisted5" for level 5: 1 when its latest win had the fight eased.
  static std::string levelAssistedKey(int32_t levelNumber);
  // "fishingRod1" for OLD_FISHING_ROD (value 0): 1 once the rod is owned.
  static std::string rodKey(int32_t rodValue);
  static std::string rodKey(brine::FishingRod rod);
  // "Biat1" for CIRCLE_HOOK_STRIP_BAIT (value 0): 1 once the bait is owned.
  static std::string baitKey(int32_t baitValue);
  static std::string baitKey(BiatType bait);
};

}  // namespace brine
