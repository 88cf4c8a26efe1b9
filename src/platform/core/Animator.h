#pragma once
// Animator: named triggers mapped by content to small clips (transform keys and show/hide on the
// animator's object or its descendants, plus timed events). Every trigger set is kept in a short
// history, so tests can ask which triggers fired.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace bc {

enum class AnimProperty : std::uint8_t { LocalPosition, LocalEuler, LocalScale, Active };

struct AnimKey {
  float time = 0.0f;
  glm::vec3 value{0.0f};  // Active: value.x > 0.5 shows
};

struct AnimTrack {
  std::string target;  // path below the animator's object; empty = the object itself
  AnimProperty property = AnimProperty::LocalPosition;
  std::vector<AnimKey> keys;  // by time; linear between keys, held after the last
  bool smooth = true;         // ease in and out between keys
};

struct AnimEvent {
  float time = 0.0f;
  std::function<void()> fn;
};

struct AnimClip {
  std::string name;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
  bool loop = false;
  float length() const;
};

class Animator : public Behaviour {
 public:
  // The clip a trigger plays. A trigger with no clip is only recorded.
  void addClip(std::string_view trigger, AnimClip clip);
  // A clip that plays when nothing else does (loops if the clip says so).
  void setIdleClip(AnimClip clip);

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  // Triggers set, oldest first (at most kHistory).
  const std::deque<std::string>& history() const { return history_; }
  bool fired(std::string_view name) const;
  void clearHistory() { history_.clear(); }

  const std::string& currentClip() const { return current_; }
  bool isPlaying() const { return playing_; }
  float clipTime() const { return time_; }
  // Jumps the current clip to its end pose.
  void finishNow();

  bool useUnscaledTime = false;
  float speed = 1.0f;
  static constexpr std::size_t kHistory = 64;

  void update() override;

 private:
  struct Entry {
    std::string trigger;
    AnimClip clip;
  };
  const AnimClip* findClip(std::string_view trigger) const;
  void play(const AnimClip* clip);
  void apply(const AnimClip& clip, float t);
  void fireEvents(const AnimClip& clip, float from, float to);

  std::deque<Entry> clips_;  // deque: the playing clip stays put when clips are added
  AnimClip idle_;
  bool hasIdle_ = false;
  std::vector<std::string> pendingTriggers_;
  std::deque<std::string> history_;
  std::string current_;
  const AnimClip* currentClip_ = nullptr;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace bc
