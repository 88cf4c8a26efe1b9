#pragma once
// Handles between scene objects. Every GameObject and Component takes a slot in the process's
// handle registry; a Ref<T> keeps the slot and the generation it saw, and reads empty once the
// object is gone (the slot's generation moved on). No raw pointer to a scene object survives a
// frame: fields that point at other objects are Refs.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace bc {

class Object;

class HandleRegistry {
 public:
  struct Handle {
    std::uint32_t slot = 0;  // 0 is null: slots start at one
    std::uint32_t generation = 0;
  };
  static Handle add(Object* object);
  static void remove(Handle handle);
  static Object* lookup(Handle handle) {
    auto& s = slots();
    if (handle.slot == 0 || handle.slot >= s.size()) return nullptr;
    const Slot& slot = s[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  static std::size_t liveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<std::uint32_t>& freeSlots();
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : handle_(HandleRegistry::add(this)) {}
  virtual ~Object() { HandleRegistry::remove(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  HandleRegistry::Handle handle() const { return handle_; }

 private:
  HandleRegistry::Handle handle_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit, like assigning a pointer field
    if (object) handle_ = static_cast<const Object*>(object)->handle();
  }
  template <typename U>
  Ref(const Ref<U>& other) : handle_(other.rawHandle()) {
    static_assert(std::is_base_of_v<T, U>, "Ref<T> can only be made from a Ref to a type derived from T");
  }

  T* get() const { return static_cast<T*>(HandleRegistry::lookup(handle_)); }
  T* operator->() const {
    T* object = get();
    assert(object && "empty Ref: its object was destroyed or never set; test the Ref (if (ref)) or use get() before reaching through it");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { handle_ = {}; }
  HandleRegistry::Handle rawHandle() const { return handle_; }

 private:
  HandleRegistry::Handle handle_;
};

}  // namespace bc
