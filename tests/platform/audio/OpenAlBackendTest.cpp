/*
 * Drives the OpenAL backend on a silent device, so its sources and buffers are real but no sound
 * card is needed. The fixture opens one backend for each test and closes it afterwards, which
 * matters because a second one cannot be open at the same time. The tests follow voices through
 * play, stop and destroy and count buffers to see when clip data is uploaded and released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Log.h"

namespace {

// Builds a sine tone. Dividing the sample index by the channel count gives the same value to each
// channel of a frame, and the peak of 8000 fits 16 bits. Ten seconds in stereo are 220500 frames
// and 441000 samples.
bc::AudioClipPtr toneClip(double seconds, int channels) {
  const int rate = 22050;
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / channels) * 0.1));
  return std::make_shared<const bc::AudioClip>("tone", rate, channels, std::move(pcm));
}

class OpenAlBackendTest : public ::testing::Test {
 protected:
  // The driver choice must be in the environment before the backend opens its device. If opening
  // fails, the fatal check skips the test body, but TearDown still runs.
  void SetUp() override {
    // The silent device of OpenAL Soft: no sound card needed, sources still run.
    setenv("ALSOFT_DRIVERS", "null", 1);
    bc::Log::setEcho(false);
    backend_ = bc::OpenAlBackend::create();
    ASSERT_NE(backend_, nullptr) << "OpenAL Soft did not open its null device";
  }
  void TearDown() override {
    backend_.reset();
    bc::Log::setEcho(true);
  }
  std::unique_ptr<bc::OpenAlBackend> backend_;
};

TEST_F(OpenAlBackendTest, PlaysAnUploadedClip) {
  // Ten seconds far outlast the test, so the voice stops because of stop() and not by reaching the
  // end.
  const bc::AudioClipPtr clip = toneClip(10.0, 1);
  const bc::VoiceHandle voice = backend_->createVoice();
  ASSERT_TRUE(voice);
  EXPECT_FALSE(backend_->isPlaying(voice));
  backend_->play(voice, clip);
  EXPECT_TRUE(backend_->isPlaying(voice));
  EXPECT_EQ(backend_->bufferCount(), 1);
  backend_->stop(voice);
  EXPECT_FALSE(backend_->isPlaying(voice));
  EXPECT_DOUBLE_EQ(backend_->playbackPosition(voice), 0.0);
}

TEST_F(OpenAlBackendTest, RestartMuteLoopAndPitchKeepItPlaying) {
  const bc::AudioClipPtr clip = toneClip(10.0, 2);
  const bc::VoiceHandle voice = backend_->createVoice();
  backend_->play(voice, clip);
  backend_->play(voice, clip);
  EXPECT_TRUE(backend_->isPlaying(voice));
  backend_->setMuted(voice, true);
  backend_->setLoop(voice, true);
  backend_->setPitch(voice, 2.0f);
  backend_->setVolume(voice, 0.5f);
  backend_->update(0.016f);
  EXPECT_TRUE(backend_->isPlaying(voice));
  // Muting drops the gain but does not stop the voice, and the volume set meanwhile takes effect
  // on unmuting.
  EXPECT_FLOAT_EQ(backend_->audibleGain(voice), 0.0f);
  backend_->setMuted(voice, false);
  EXPECT_FLOAT_EQ(backend_->audibleGain(voice), 0.5f);
  EXPECT_TRUE(backend_->isPlaying(voice));
}

// Buffers belong to clips, not voices: two voices on one clip share a single buffer, which lives
// as long as something holds the clip.
TEST_F(OpenAlBackendTest, UploadsEachClipOnceAndFreesItWhenGone) {
  bc::AudioClipPtr clip = toneClip(1.0, 1);
  const bc::VoiceHandle a = backend_->createVoice();
  const bc::VoiceHandle b = backend_->createVoice();
  backend_->play(a, clip);
  backend_->play(b, clip);
  EXPECT_EQ(backend_->bufferCount(), 1);

  // Still held by the voices: dropping the caller's pointer frees nothing.
  clip.reset();
  backend_->update(0.016f);
  EXPECT_EQ(backend_->bufferCount(), 1);

  // Voice a moves to a second clip while b still holds the first, so two buffers exist until b is
  // destroyed.
  backend_->play(a, toneClip(1.0, 1));
  backend_->update(0.016f);
  EXPECT_EQ(backend_->bufferCount(), 2);
  backend_->destroyVoice(b);
  backend_->update(0.016f);
  EXPECT_EQ(backend_->bufferCount(), 1) << "the first clip has no holder left";
  EXPECT_TRUE(backend_->isPlaying(a));
}

TEST_F(OpenAlBackendTest, EmptyClipAndStaleHandlesDoNothingHarmful) {
  const bc::VoiceHandle voice = backend_->createVoice();
  backend_->play(voice, std::make_shared<const bc::AudioClip>("empty", 22050, 1, std::vector<std::int16_t>{}));
  EXPECT_FALSE(backend_->isPlaying(voice));
  backend_->play(voice, nullptr);
  EXPECT_FALSE(backend_->isPlaying(voice));
  backend_->destroyVoice(voice);
  // Playing through a destroyed handle must not even upload the clip, hence the buffer count of
  // zero below.
  backend_->play(voice, toneClip(1.0, 1));
  backend_->setPitch(voice, 3.0f);
  EXPECT_FALSE(backend_->isPlaying(voice));
  EXPECT_EQ(backend_->voiceCount(), 0);
  EXPECT_EQ(backend_->bufferCount(), 0);
}

TEST_F(OpenAlBackendTest, OnlyOneCanBeOpen) {
  const std::size_t before = bc::Log::count();
  EXPECT_EQ(bc::OpenAlBackend::create(), nullptr);
  EXPECT_TRUE(bc::Log::containsSince(before, "already open"));
  // The old backend must close first: assigning directly would call create() while it is still
  // open and get null.
  backend_.reset();
  backend_ = bc::OpenAlBackend::create();
  EXPECT_NE(backend_, nullptr);
}

}  // namespace
