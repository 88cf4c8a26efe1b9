#pragma once
// Routines: C++20 coroutines owned by a behaviour. A routine function returns `Routine` and
// co_awaits one of the waits below; the behaviour's startRoutine() runs it at once up to its
// first wait and the engine resumes it when the wait is over (frame step 7, or step 10 for
// endOfFrame). Destroying a routine (stop, or its object destroyed or made inactive) destroys
// its frame and runs the destructors of its locals.
//
//   Routine Behaviour::Blink() {
//     while (true) {
//       co_await waitSeconds(0.5f);  // game time: scaled, stands still at time scale 0
//       flip();
//     }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bc {

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition };

struct WaitState {
  WaitKind kind = WaitKind::None;
  std::int64_t sinceFrame = 0;  // the frame the wait began in; nothing resumes in that frame
  std::int64_t sincePass = 0;   // the resume pass it began in; nothing resumes in that pass
  double until = 0.0;           // game or real time, for the timed waits
  bool (*condition)(const void*) = nullptr;
  const void* conditionContext = nullptr;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Frame and clocks as the waits see them; set by the running engine.
namespace routine_clock {
std::int64_t frame();
std::int64_t pass();
double gameTime();
double realTime();
}  // namespace routine_clock

struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    state.sinceFrame = routine_clock::frame();
    state.sincePass = routine_clock::pass();
    h.promise().wait = state;
  }
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame}}; }
// Resumes once `seconds` of game time have passed (a wait of 0 resumes on the next frame).
inline WaitAwaiter waitSeconds(float seconds) {
  WaitState s{WaitKind::GameSeconds};
  s.until = routine_clock::gameTime() + static_cast<double>(seconds);
  return {s};
}
// Resumes once `seconds` of real (unscaled) time have passed.
inline WaitAwaiter waitRealSeconds(float seconds) {
  WaitState s{WaitKind::RealSeconds};
  s.until = routine_clock::realTime() + static_cast<double>(seconds);
  return {s};
}
// Resumes after this frame has been drawn.
inline WaitAwaiter endOfFrame() { return {{WaitKind::EndOfFrame}}; }

// Resumes on the first frame after this one on which `condition()` is true. The callable lives
// in the routine's frame, so waiting allocates nothing.
template <typename F>
struct ConditionAwaiter {
  F condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    WaitState s{WaitKind::Condition};
    s.sinceFrame = routine_clock::frame();
    s.sincePass = routine_clock::pass();
    s.condition = [](const void* ctx) { return static_cast<bool>((*static_cast<const F*>(ctx))()); };
    s.conditionContext = &condition;
    h.promise().wait = s;
  }
  void await_resume() const noexcept {}
};
template <typename F>
ConditionAwaiter<F> waitUntil(F condition) {
  return {std::move(condition)};
}

}  // namespace bc
