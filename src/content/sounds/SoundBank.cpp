/*
 * Keeps one clip per sound name and settles which thread makes it. The workers claim names in
 * kOrder, read or synthesise each one outside the lock and publish it in the shared Bank; clip()
 * takes the finished clip, waits for it, or makes it itself when no worker was started. The mutex
 * in Bank guards the entries, the claim counter and both flags. Workers only flag a damaged cache
 * entry, and clip() logs it.
 */
#include "content/sounds/SoundBank.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/SoundSynth.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"

#ifndef BC_SOUND_SOURCE_HASH
// With this fallback the cache keys do not follow changes in the synthesis code, so the build has
// to define the real hash.
#define BC_SOUND_SOURCE_HASH "unknown"
#endif

namespace brine::SoundBank {
namespace {

constexpr int kWorkers = 2;

// The splash's first needs (the click and the harbour theme), then the play scene's (the fight
// cue's last), then the rest of the music, then what is first needed only once a menu is up or a
// fish is on, so that nothing the splash waits for queues behind them.
constexpr std::array<std::string_view, 26> kOrder = {
    "ButtonClick", "Music/0",     "Sea",         "Reel",          "RodSwing", "DropInWater", "RopeTorn",
    "LevelWon",    "LevelLost",   "BoatMotor",   "CueTone",       "CueBand",  "CueStrain",   "Music/1",
    "Music/2",     "Music/3",     "Music/4",     "Music/5",       "PanelWhoosh", "Nibble",   "Bite",
    "ReelRatchet", "StrainCreak", "LandingSplash", "Fanfare",     "CoinTick"};

struct Entry {
  bc::AudioClipPtr clip;
  // Kept apart from clip because a sound can be finished with a null clip; a wait on the pointer
  // would then never end.
  bool done = false;
  bool damaged = false;  // its cache entry was damaged (reported on the main thread)
};

struct Bank {
  std::mutex mutex;
  std::condition_variable made;
  std::array<Entry, kOrder.size()> entries;
  std::size_t next = 0;  // the next sound a worker takes
  std::vector<std::thread> workers;
  bool started = false;
  bool lengthsOnly = false;
  std::array<bc::AudioClipPtr, kOrder.size()> lengthOnlyClips;  // made on first use

  // Destroying a joinable std::thread ends the program, so exit waits here until the workers have
  // run through kOrder. The mutex and entries they use are destroyed only after this body.
  ~Bank() {
    for (std::thread& t : workers) t.join();
  }
};
Bank& bank() {
  static Bank b;
  return b;
}

int indexOf(std::string_view name) {
  auto it = std::find(kOrder.begin(), kOrder.end(), name);
  return it == kOrder.end() ? -1 : static_cast<int>(it - kOrder.begin());
}

// A slash would name a folder, so "Music/0" becomes "sound-Music-0.bin".
std::string cacheName(std::string_view name) {
  std::string file = "sound-" + std::string(name) + ".bin";
  std::replace(file.begin(), file.end(), '/', '-');
  return file;
}

std::uint64_t cacheKey(std::string_view name) {
  return bc::DiskCache::hash(std::string("sound 1 ") + BC_SOUND_SOURCE_HASH + " " + std::string(name));
}

// Sample rate and channel count as two 32-bit integers, then the raw 16-bit samples, all in the
// machine's byte order: 1000 samples take 2008 bytes. decode() has to match this layout.
std::vector<std::uint8_t> encode(const bc::AudioClip& clip) {
  std::vector<std::uint8_t> out(8 + clip.samples().size() * sizeof(std::int16_t));
  const std::int32_t head[2] = {clip.sampleRate(), clip.channels()};
  std::memcpy(out.data(), head, sizeof head);
  std::memcpy(out.data() + 8, clip.samples().data(), clip.samples().size() * sizeof(std::int16_t));
  return out;
}

bc::AudioClipPtr decode(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  // Refuses a short head or half a sample at the end: 11 bytes leave 3 after the head.
  if (bytes.size() < 8 || (bytes.size() - 8) % sizeof(std::int16_t) != 0) return nullptr;
  std::int32_t head[2];
  std::memcpy(head, bytes.data(), sizeof head);
  if (head[0] < bc::AudioClip::kMinSampleRate || head[0] > bc::AudioClip::kMaxSampleRate || (head[1] != 1 && head[1] != 2))
    return nullptr;
  std::vector<std::int16_t> samples((bytes.size() - 8) / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data() + 8, samples.size() * sizeof(std::int16_t));
  return std::make_shared<const bc::AudioClip>(std::string(name), head[0], head[1], std::move(samples));
}

// Reads or makes one sound; safe on a worker thread (logs nothing).
Entry make(std::string_view name) {
  Entry e;
  std::vector<std::uint8_t> bytes;
  const bc::DiskCache::ReadResult found = bc::DiskCache::read(cacheName(name), cacheKey(name), bytes);
  if (found == bc::DiskCache::ReadResult::Found) e.clip = decode(name, bytes);
  // An entry that was found but refused by decode() counts as damaged too. In both cases the clip
  // is still null, so it is synthesised and written again below.
  e.damaged = found == bc::DiskCache::ReadResult::Damaged || (found == bc::DiskCache::ReadResult::Found && !e.clip);
  if (!e.clip) {
    e.clip = synthesizeSound(name);
    if (e.clip) bc::DiskCache::write(cacheName(name), cacheKey(name), encode(*e.clip));
  }
  e.done = true;
  return e;
}

void work() {
  Bank& b = bank();
  for (;;) {
    std::size_t i;
    {
      std::lock_guard<std::mutex> lock(b.mutex);
      if (b.next >= kOrder.size()) return;
      // Claimed under the lock, so two workers never take the same sound. The slow make() runs
      // without it, which leaves clip() free to hand out others.
      i = b.next++;
      if (b.entries[i].done) continue;  // made on the main thread before start()
    }
    Entry e = make(kOrder[i]);
    {
      std::lock_guard<std::mutex> lock(b.mutex);
      b.entries[i] = std::move(e);
    }
    b.made.notify_all();
  }
}

}  // namespace

void start() {
  Bank& b = bank();
  std::lock_guard<std::mutex> lock(b.mutex);
  if (b.started) return;
  b.started = true;
  for (int w = 0; w < kWorkers; ++w) b.workers.emplace_back(work);
}

void useLengthsOnly() {
  Bank& b = bank();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.lengthsOnly = true;
}

bc::AudioClipPtr clip(std::string_view name) {
  const int index = indexOf(name);
  Bank& b = bank();
  std::unique_lock<std::mutex> lock(b.mutex);
  if (b.lengthsOnly) {
    if (index < 0) return soundOfLengthOnly(name);  // its log line
    bc::AudioClipPtr& made = b.lengthOnlyClips[static_cast<std::size_t>(index)];
    if (!made) made = soundOfLengthOnly(name);
    return made;
  }
  // A name outside kOrder has no entry to keep a clip in, so a sound known only to
  // synthesizeSound() would be made afresh on every call.
  if (index < 0) {
    lock.unlock();
    return synthesizeSound(name);  // its log line
  }
  Entry& e = b.entries[static_cast<std::size_t>(index)];
  // No worker will make it, so this thread does, with the lock dropped for the slow part. The
  // entry is then checked again before it is filled, and the wait below returns at once.
  if (!e.done && !b.started) {
    lock.unlock();
    Entry made = make(name);
    lock.lock();
    if (!e.done) e = std::move(made);
  }
  b.made.wait(lock, [&e] { return e.done; });
  if (e.damaged) {
    e.damaged = false;
    bc::logLine("Sound cache entry for " + std::string(name) + " was damaged; made it again");
  }
  return e.clip;
}

bool clipIfMade(std::string_view name, bc::AudioClipPtr& out) {
  const int index = indexOf(name);
  if (index >= 0) {
    Bank& b = bank();
    // This lock must end before clip() is called, because clip() locks the same std::mutex. A
    // finished entry stays finished, so clip() will not wait for it.
    std::lock_guard<std::mutex> lock(b.mutex);
    if (b.started && !b.entries[static_cast<std::size_t>(index)].done) return false;
  }
  out = clip(name);
  return true;
}

}  // namespace brine::SoundBank
