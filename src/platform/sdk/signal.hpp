#pragma once
// An event that any number of handlers subscribe to, as the ad objects publish theirs.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace cy::sdk {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for disconnect().
  std::size_t connect(Handler handler) {
    handlers_.emplace_back(++last_id_, std::move(handler));
    return last_id_;
  }
  void disconnect(std::size_t id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  std::size_t handler_count() const { return handlers_.size(); }

  // Handlers run in the order they connected. A handler may connect or disconnect others; the change
  // takes effect from the next emit.
  void emit(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<std::size_t, Handler>> handlers_;
  std::size_t last_id_ = 0;
};

}  // namespace cy::sdk
