#pragma once
// Wait routines: C++20 coroutines owned by a component. A routine runs at once up to its first
// `co_await`, then the world resumes it when its wait is over. It ends with its owner's object
// being deactivated or destroyed.
//
//   Routine GameManager::WaitLevelComplete() {
//     co_await wait_seconds(3);   // game time: stretches with the time scale
//     ...
//   }
#include <coroutine>
#include <functional>
#include <memory>

namespace cy {

enum class WaitKind { none, next_frame, game_seconds, real_seconds, condition, routine };

struct RoutineState {
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::none;
    double until = 0;  // game or real time at which a timed wait ends
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    std::shared_ptr<RoutineState> awaited;  // a nested routine being waited for

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { state->done = true; }
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Waiting on a routine from another: the inner one is started on the same owner.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle outer);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Awaitables for use inside routines.
struct Wait {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline Wait next_frame() { return {WaitKind::next_frame}; }
inline Wait wait_seconds(double s) { return {WaitKind::game_seconds, s}; }
inline Wait wait_real_seconds(double s) { return {WaitKind::real_seconds, s}; }
inline Wait wait_until(std::function<bool()> condition) { return {WaitKind::condition, 0, std::move(condition)}; }

}  // namespace cy
