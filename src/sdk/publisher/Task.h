#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk::publisher {

// A failure the platform reports: its code and message, as the real services give them.
struct PlatformError {
  int code = 0;
  std::string message;
};

// Codes of the stand-in's failures.
enum PlatformErrorCode : int {
  kErrorNotInitialised = 1,       // the SDK was used before Publisher::Init
  kErrorStorage = 2,              // the platform's database could not be read or written
  kErrorInvalidArgument = 3,
  kErrorNotLoggedIn = 4,
  kErrorUnsupported = 5,
  kErrorObjectNotFound = 101,
  kErrorInvalidSession = 211,
  kErrorLoginCancelled = 80002,   // the player closed the platform's login window
};

using Void = std::monostate;

// The result of an asynchronous platform operation. It completes once, with a value or a
// failure; continuations added before that run when it completes, one added after runs at
// once. Main thread only.
template <class T>
class Task {
 public:
  using Continuation = std::function<void(const Task<T>&)>;

  Task() : s_(std::make_shared<State>()) {}

  bool done() const { return s_->value.has_value() || s_->error.has_value(); }
  bool faulted() const { return s_->error.has_value(); }
  bool succeeded() const { return s_->value.has_value(); }
  // The value; only when succeeded().
  const T& result() const { return *s_->value; }
  // The failure; only when faulted().
  const PlatformError& error() const { return *s_->error; }

  const Task& Then(Continuation fn) const {
    if (done()) {
      fn(*this);
    } else {
      s_->continuations.push_back(std::move(fn));
    }
    return *this;
  }

  // Completing is the producer's side; a second completion is ignored.
  void Resolve(T value) const {
    if (done()) return;
    s_->value = std::move(value);
    Run();
  }
  void Reject(PlatformError error) const {
    if (done()) return;
    s_->error = std::move(error);
    Run();
  }
  // Completes this task the way `other` completed.
  template <class U = T>
  void CompleteFrom(const Task<U>& other) const {
    if (other.faulted()) {
      Reject(other.error());
    } else {
      Resolve(other.result());
    }
  }

  static Task FromResult(T value) {
    Task t;
    t.Resolve(std::move(value));
    return t;
  }
  static Task FromError(PlatformError e) {
    Task t;
    t.Reject(std::move(e));
    return t;
  }

 private:
  struct State {
    std::optional<T> value;
    std::optional<PlatformError> error;
    std::vector<Continuation> continuations;
  };
  void Run() const {
    auto list = std::move(s_->continuations);
    s_->continuations.clear();
    for (auto& fn : list) fn(*this);
  }
  std::shared_ptr<State> s_;
};

}  // namespace sdk::publisher
