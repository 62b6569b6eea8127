#pragma once
// A bot routine: a C++20 coroutine that starts when it is awaited (or run by the bot) and may
// `co_await` another Task or one of the bot's waits. A failure thrown inside (BotFailure) travels
// up through the awaiting tasks to the bot, which ends the run with its message.
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace cy::bot {

struct BotFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // On finishing, the awaiting task goes on in the same frame.
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().parent;
        return parent ? parent : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a task runs it at once, up to its first wait.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().parent = awaiting;
    return handle_;
  }
  void await_resume() const {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

  // For the bot, which runs the level's task from the top.
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace cy::bot
