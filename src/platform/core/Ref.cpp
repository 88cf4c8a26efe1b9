/*
 * Hands out slot-and-generation handles from a process-wide table and reuses the most recently
 * freed slot first.
 */
#include "platform/core/Ref.h"

namespace bc {

std::vector<HandleRegistry::Slot>& HandleRegistry::slots() {
  // Never destroyed, so objects owned by other statics can still unregister at exit.
  static auto* s = new std::vector<Slot>(1);  // slot 0 stays null
  return *s;
}
std::vector<std::uint32_t>& HandleRegistry::freeSlots() {
  static auto* f = new std::vector<std::uint32_t>;
  return *f;
}

HandleRegistry::Handle HandleRegistry::add(Object* object) {
  auto& s = slots();
  auto& f = freeSlots();
  std::uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.size());
    s.emplace_back();
  }
  s[index].object = object;
  return {index, s[index].generation};
}

void HandleRegistry::remove(Handle handle) {
  auto& s = slots();
  if (handle.slot == 0 || handle.slot >= s.size()) return;
  Slot& slot = s[handle.slot];
  // A second remove of the same handle stops here, so a slot can't enter the free list twice.
  if (slot.generation != handle.generation) return;
  slot.object = nullptr;
  // Removing {3, 1} moves slot 3 to generation 2; the next add there returns {3, 2}, and lookups
  // of {3, 1} give null.
  ++slot.generation;
  freeSlots().push_back(handle.slot);
}

std::size_t HandleRegistry::liveCount() {
  std::size_t n = 0;
  for (const auto& s : slots())
    if (s.object) ++n;
  return n;
}

}  // namespace bc
