#include "autoplay/ReelHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "autoplay/ScreenReader.h"
#include "platform/ui/UiSystem.h"

namespace brine::autoplay {

ReelHand::ReelHand(const Profile& profile) : profile_(profile), random_(profile.seed) {}

void ReelHand::letGo(bc::ScriptPointer& pointer) {
  if (holding_ && pointer.held()) pointer.release();
  holding_ = false;
  sightCount_ = 0;
  nextSight_ = 0;
  thumbSpeed_ = 0.0f;
}

bool ReelHand::sightAged(double now, Sight& sight, Sight& before) const {
  // From the newest back to the first that is old enough; its predecessor gives the pull's step.
  for (std::size_t k = 0; k < sightCount_; ++k) {
    const std::size_t i = (nextSight_ + sights_.size() - 1 - k) % sights_.size();
    if (now - sights_[i].at + 1e-6 < profile_.reactionSeconds) continue;
    sight = sights_[i];
    before = k + 1 < sightCount_ ? sights_[(i + sights_.size() - 1) % sights_.size()] : sight;
    return true;
  }
  return false;
}

float ReelHand::aimFor(const Sight& sight, const Sight& before) {
  float pull = 2.0f * sight.indicator - sight.reel;
  if (profile_.leadsThePull) pull += pull - (2.0f * before.indicator - before.reel);
  if (profile_.aimNoise > 0.0f && sight.at >= wobbleUntil_) {
    wobble_ = profile_.aimNoise * spread_(random_);
    wobbleUntil_ = sight.at + profile_.noiseSeconds;
  }
  return std::clamp(1.0f - pull + wobble_, 0.0f, 1.0f);
}

void ReelHand::moveThumb(float aim, float dt) {
  if (profile_.thumbHertz <= 0.0f) {
    thumb_ = aim;
    return;
  }
  // A damped spring: below critical damping the thumb swings past its aim and comes back.
  const float w = 2.0f * std::numbers::pi_v<float> * profile_.thumbHertz;
  const float step = std::min(dt, 0.05f);
  thumbSpeed_ += (w * w * (aim - thumb_) - 2.0f * profile_.thumbDamping * w * thumbSpeed_) * step;
  thumb_ = std::clamp(thumb_ + thumbSpeed_ * step, -0.1f, 1.1f);
}

void ReelHand::fight(bc::Slider& reel, const bc::Slider& catchBar, bc::ScriptPointer& pointer, double now) {
  const std::optional<float> indicator = ScreenReader::handleReading(catchBar);
  const std::optional<float> knob = ScreenReader::handleReading(reel);
  if (!indicator || !knob) return;  // not laid out yet
  sights_[nextSight_] = {now, *indicator, *knob};
  nextSight_ = (nextSight_ + 1) % sights_.size();
  sightCount_ = std::min(sightCount_ + 1, sights_.size());
  const float dt = static_cast<float>(now - lastFrame_);
  lastFrame_ = now;

  Sight sight, before;
  if (!sightAged(now, sight, before)) return;  // the fish has bitten, the bot has not seen it yet
  const float aim = aimFor(sight, before);
  glm::vec2 point;
  if (!holding_) {
    if (pointer.held()) return;  // the pointer is busy with a button
    // The expert's thumb lands where it aims; a slower one lands on the knob and drags from it.
    thumb_ = profile_.thumbHertz > 0.0f ? *knob : aim;
    thumbSpeed_ = 0.0f;
    if (!bc::ScriptPlayer::sliderPoint(reel, std::clamp(thumb_, 0.0f, 1.0f), point)) return;
    bc::UiSystem* ui = bc::UiSystem::current();
    if (ui && ui->selectableAt(point) != &reel) return;  // something lies over the reel
    pointer.press(point);
    holding_ = true;
    return;
  }
  moveThumb(aim, dt);
  if (bc::ScriptPlayer::sliderPoint(reel, std::clamp(thumb_, 0.0f, 1.0f), point)) pointer.move(point);
}

}  // namespace brine::autoplay
