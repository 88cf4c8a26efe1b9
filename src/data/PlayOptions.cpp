/*
 * Holds one set of play options in memory and keeps it in step with the save store. The first call
 * of storage() fills the set through reload(); after that reads come from memory, while store()
 * and storeTextSize() change the memory and the store together. The text size is also handed to
 * the drawing code as a scale whenever it is loaded or stored. Loading and storing an option both
 * take its stored name from key(), so the two directions agree.
 */
#include "data/PlayOptions.h"

#include <algorithm>
#include <string>

#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/render/UiDraw.h"

namespace brine {
namespace {
PlayOptions options;
bool loaded = false;

PlayOptions& storage() {
  if (!loaded) PlayOptions::reload();
  return options;
}

bool offeredTextSize(int percent) {
  return std::find(kTextSizes.begin(), kTextSizes.end(), percent) != kTextSizes.end();
}

// The drawing code takes a factor, so 100 percent becomes 1.0 and 125 becomes 1.25.
void applyTextSize(int percent) { bc::setTextScale(static_cast<float>(percent) / 100.0f); }
}  // namespace

bool PlayOptions::get(PlayOption option) const {
  switch (option) {
    case PlayOption::RelaxedFight: return relaxedFight;
    case PlayOption::NoLineBreaks: return noLineBreaks;
    case PlayOption::OneButtonReel: return oneButtonReel;
    case PlayOption::TapToGrabReel: return tapToGrabReel;
    case PlayOption::AudioCue: return audioCue;
    case PlayOption::Captions: return captions;
    case PlayOption::ReducedMotion: return reducedMotion;
  }
  // Reached only by a value outside the enum, such as a number cast to PlayOption.
  return false;
}

void PlayOptions::set(PlayOption option, bool on) {
  switch (option) {
    case PlayOption::RelaxedFight: relaxedFight = on; break;
    case PlayOption::NoLineBreaks: noLineBreaks = on; break;
    case PlayOption::OneButtonReel: oneButtonReel = on; break;
    case PlayOption::TapToGrabReel: tapToGrabReel = on; break;
    case PlayOption::AudioCue: audioCue = on; break;
    case PlayOption::Captions: captions = on; break;
    case PlayOption::ReducedMotion: reducedMotion = on; break;
  }
}

const PlayOptions& PlayOptions::current() { return storage(); }

void PlayOptions::reload() {
  // Set before anything is read, so a call of storage() made during the load would return the set
  // instead of starting another reload.
  loaded = true;
  // Walks the enum by number: the options must stay numbered from 0 without gaps and
  // kPlayOptionCount must match them, or an option past the count is not loaded.
  for (int i = 0; i < kPlayOptionCount; ++i) {
    const auto option = static_cast<PlayOption>(i);
    // Just a stored 1 turns an option on; a missing key or another number leaves it off.
    options.set(option, bc::Prefs::getInt(key(option), 0) == 1);
  }
  const int textSize = bc::Prefs::getInt(Utility::TEXT_SIZE, 100);
  if (!offeredTextSize(textSize))
    bc::logLine("Text size " + std::to_string(textSize) + " % is not offered; texts keep 100 %");
  // A size that is not offered is replaced in memory alone; the store keeps its value until
  // storeTextSize() writes a new one.
  options.textSize = offeredTextSize(textSize) ? textSize : 100;
  applyTextSize(options.textSize);
}

void PlayOptions::storeTextSize(int percent) {
  if (!offeredTextSize(percent)) percent = 100;
  storage().textSize = percent;
  bc::Prefs::setInt(Utility::TEXT_SIZE, percent);
  applyTextSize(percent);
}

int PlayOptions::nextTextSize(int percent) {
  auto it = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
  // 100 gives 125, 125 gives 150, and both 150 and a size not in the list give 100. The test for a
  // missing size comes first because stepping past the end iterator is undefined.
  return it == kTextSizes.end() || it + 1 == kTextSizes.end() ? kTextSizes.front() : *(it + 1);
}

void PlayOptions::store(PlayOption option, bool on) {
  storage().set(option, on);
  bc::Prefs::setInt(key(option), on ? 1 : 0);
}

std::string_view PlayOptions::key(PlayOption option) {
  switch (option) {
    case PlayOption::RelaxedFight: return Utility::ASSIST_RELAXED_FIGHT;
    case PlayOption::NoLineBreaks: return Utility::ASSIST_NO_LINE_BREAKS;
    case PlayOption::OneButtonReel: return Utility::ONE_BUTTON_REEL;
    case PlayOption::TapToGrabReel: return Utility::TAP_TO_GRAB_REEL;
    case PlayOption::AudioCue: return Utility::AUDIO_CUE;
    case PlayOption::Captions: return Utility::CAPTIONS;
    case PlayOption::ReducedMotion: return Utility::REDUCED_MOTION;
  }
  return Utility::ASSIST_RELAXED_FIGHT;
}

bool motionReduced() { return storage().reducedMotion; }

bool anyLevelWonAssisted() {
  // Reads the store on each call, not the options in memory, and stops at the first marked level.
  for (int level = 1; level <= 21; ++level)
    if (bc::Prefs::getInt(Utility::levelAssistedKey(level), 0) == 1) return true;
  return false;
}

std::string_view PlayOptions::label(PlayOption option) {
  switch (option) {
    case PlayOption::RelaxedFight: return "Relaxed fight";
    case PlayOption::NoLineBreaks: return "No line breaks";
    case PlayOption::OneButtonReel: return "One-button reel";
    case PlayOption::TapToGrabReel: return "Tap to grab reel";
    case PlayOption::AudioCue: return "Sound cue";
    case PlayOption::Captions: return "Captions";
    case PlayOption::ReducedMotion: return "Reduced motion";
  }
  return "";
}

}  // namespace brine
