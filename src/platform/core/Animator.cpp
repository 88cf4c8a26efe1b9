/*
 * Plays keyframed clips chosen by trigger name and writes the sampled values to transforms or
 * active flags. A trigger that has a clip starts it at once through play; one without a clip waits
 * in the pending list. Each update moves the clip time on, fires the events it passed, then poses
 * the targets, so event callbacks run before that frame's pose. When nothing is playing, the idle
 * clip takes over.
 */
#include "platform/core/Animator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Math.h"

namespace bc {

float AnimClip::length() const {
  float len = 0.0f;
  for (const auto& t : tracks)
    if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
  // Events count too, so one placed after the last key still falls inside the clip and fires.
  for (const auto& e : events) len = std::max(len, e.time);
  return len;
}

void Animator::addClip(std::string_view trigger, AnimClip clip) {
  if (clip.name.empty()) clip.name = trigger;
  for (auto& e : clips_)
    if (e.trigger == trigger) {
      // Overwrites the entry in place, so a currentClip_ pointing at it stays valid.
      e.clip = std::move(clip);
      return;
    }
  clips_.push_back({std::string(trigger), std::move(clip)});
}

void Animator::setIdleClip(AnimClip clip) {
  idle_ = std::move(clip);
  hasIdle_ = true;
}

const AnimClip* Animator::findClip(std::string_view trigger) const {
  for (const auto& e : clips_)
    if (e.trigger == trigger) return &e.clip;
  return nullptr;
}

void Animator::setTrigger(std::string_view name) {
  // Recorded before the clip lookup, so fired() also answers for triggers that have no clip.
  history_.emplace_back(name);
  if (history_.size() > kHistory) history_.pop_front();
  if (const AnimClip* clip = findClip(name)) {
    // Consumed at once: the clip starts from its beginning.
    play(clip);
    std::erase(pendingTriggers_, std::string(name));
  } else if (!isTriggerSet(name)) {
    pendingTriggers_.emplace_back(name);
  }
}

void Animator::resetTrigger(std::string_view name) { std::erase(pendingTriggers_, std::string(name)); }

bool Animator::isTriggerSet(std::string_view name) const {
  return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) != pendingTriggers_.end();
}

bool Animator::fired(std::string_view name) const {
  return std::find(history_.begin(), history_.end(), name) != history_.end();
}

void Animator::play(const AnimClip* clip) {
  currentClip_ = clip;
  current_ = clip->name;
  time_ = 0.0f;
  playing_ = true;
  // fireEvents takes times after from and up to to, so starting at -1 lets an event at time 0
  // fire.
  fireEvents(*clip, -1.0f, 0.0f);
  apply(*clip, 0.0f);
}

void Animator::finishNow() {
  if (!currentClip_ || !playing_) return;
  float end = currentClip_->length();
  fireEvents(*currentClip_, time_, end);
  apply(*currentClip_, end);
  time_ = end;
  playing_ = currentClip_->loop;
}

void Animator::update() {
  // An idle clip that does not loop is started again by the update after the one that ended it.
  if (!playing_ && hasIdle_) play(&idle_);
  if (!playing_ || !currentClip_) return;
  Engine* e = Engine::current();
  float dt = useUnscaledTime ? e->clock().unscaledDeltaTime : e->clock().deltaTime;
  const AnimClip& clip = *currentClip_;
  float len = clip.length();
  float next = time_ + dt * speed;
  if (next >= len) {
    // With len 2.0, time_ 1.9 and a step of 0.3, events in (1.9, 2.0] fire, next wraps from 2.2 to
    // 0.2, then events in (-1, 0.2] fire. A zero-length loop ends instead, as fmod by zero gives
    // NaN.
    if (clip.loop && len > 0.0f) {
      fireEvents(clip, time_, len);
      next = std::fmod(next, len);
      fireEvents(clip, -1.0f, next);
    } else {
      fireEvents(clip, time_, len);
      next = len;
      playing_ = false;
    }
  } else {
    fireEvents(clip, time_, next);
  }
  time_ = next;
  apply(clip, time_);
}

void Animator::fireEvents(const AnimClip& clip, float from, float to) {
  for (const auto& ev : clip.events)
    if (ev.time > from && ev.time <= to && ev.fn) guarded(&gameObject(), "animation event", ev.fn);
}

namespace {
glm::vec3 sample(const AnimTrack& track, float t) {
  const auto& k = track.keys;
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  for (std::size_t i = 1; i < k.size(); ++i)
    if (t <= k[i].time) {
      float span = k[i].time - k[i - 1].time;
      float u = span > 0.0f ? (t - k[i - 1].time) / span : 1.0f;
      // Flattens the motion at both keys: u 0.25 becomes 0.15625, while 0.5 stays 0.5.
      if (track.smooth) u = u * u * (3.0f - 2.0f * u);
      return glm::mix(k[i - 1].value, k[i].value, u);
    }
  return k.back().value;
}
}  // namespace

void Animator::apply(const AnimClip& clip, float t) {
  for (const auto& track : clip.tracks) {
    // sample reads the first and last key, so it needs at least one.
    if (track.keys.empty()) continue;
    GameObject* target = track.target.empty() ? &gameObject() : gameObject().find(track.target);
    if (!target) continue;
    if (track.property == AnimProperty::Active) {
      // Show/hide steps: the last key at or before t wins.
      const AnimKey* key = &track.keys.front();
      for (const auto& k : track.keys)
        if (k.time <= t) key = &k;
      target->setActive(key->value.x > 0.5f);
      continue;
    }
    glm::vec3 v = sample(track, t);
    Transform& tr = target->transform();
    switch (track.property) {
      case AnimProperty::LocalPosition: tr.setLocalPosition(v); break;
      case AnimProperty::LocalEuler: tr.setLocalEulerAngles(v); break;
      case AnimProperty::LocalScale: tr.setLocalScale(v); break;
      case AnimProperty::Active: break;
    }
  }
}

}  // namespace bc
