// The run's sound bank: what it hands out is what the synthesis makes, one clip a name, and
// every sound leaves an entry in the cache folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "content/sounds/SoundBank.h"
#include "content/sounds/SoundSynth.h"
#include "platform/core/DiskCache.h"

namespace {

TEST(SoundBank, HandsOutTheSynthesisedSoundsAndCachesThem) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bc-sound-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  setenv("BRINECAST_CACHE_DIR", dir.c_str(), 1);
  brine::SoundBank::start();
  for (std::string_view name : {"ButtonClick", "Music/0", "BoatMotor"}) {
    const bc::AudioClipPtr banked = brine::SoundBank::clip(name);
    const bc::AudioClipPtr made = brine::synthesizeSound(name);
    ASSERT_NE(banked, nullptr) << name;
    EXPECT_EQ(banked->samples(), made->samples()) << name;
    EXPECT_EQ(banked->sampleRate(), made->sampleRate()) << name;
    EXPECT_EQ(brine::SoundBank::clip(name), banked) << name;  // the same clip every time
  }
  // Every sound ends up in the cache folder.
  for (std::string_view name : brine::soundNames()) brine::SoundBank::clip(name);
  std::size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) entries += e.path().filename().string().starts_with("sound-");
  EXPECT_EQ(entries, brine::soundNames().size());
  unsetenv("BRINECAST_CACHE_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
