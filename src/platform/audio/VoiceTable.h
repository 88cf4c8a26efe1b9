#pragma once
// Slots for the voices of a backend. A freed slot is reused with a new generation, so an old
// handle never reaches the voice that took its place. Creating allocates only when the table
// grows past its largest size so far.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bc {

template <typename Voice>
class VoiceTable {
 public:
  // The new voice is value-initialised.
  VoiceHandle add() {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.voice = Voice{};
    slot.live = true;
    ++live_;
    return VoiceHandle{index, slot.generation};
  }

  void remove(VoiceHandle handle) {
    if (!find(handle)) return;
    Slot& slot = slots_[handle.index];
    slot.voice = Voice{};
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
    --live_;
  }

  Voice* find(VoiceHandle handle) {
    if (!handle || handle.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index];
    return slot.live && slot.generation == handle.generation ? &slot.voice : nullptr;
  }
  const Voice* find(VoiceHandle handle) const { return const_cast<VoiceTable*>(this)->find(handle); }

  template <typename Fn>
  void forEach(Fn&& fn) {
    for (Slot& slot : slots_)
      if (slot.live) fn(slot.voice);
  }

  int size() const { return live_; }

 private:
  struct Slot {
    Voice voice{};
    std::uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  int live_ = 0;
};

}  // namespace bc
