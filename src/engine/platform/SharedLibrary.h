#pragma once
// A system library opened when it is first needed rather than by the loader at start-up.
//
// Every library the program links is mapped and bound before `main`, and each one lengthens
// the symbol search of all the others: the network client, the sound mixer's codecs and the
// chart plotter alone used to add about 15 ms to every start, window or not, for code most
// sessions reach seconds later or never. Such a library is opened here instead, once, with its
// functions bound by name; when it is missing the caller gets a sentence saying which one and
// why, and carries on without it (no sound, no network, no charts) instead of failing to start.
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SharedLibrary {
 public:
  // Opens the first of `names` that loads (sonames, e.g. "libcurl.so.4"); `what` names the
  // library in errors ("the network library"). The handle stays open for the process's life:
  // the functions bound from it may be called from any thread until the end.
  SharedLibrary(std::string what, std::vector<std::string> names);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool ok() const { return handle_ != nullptr && error_.empty(); }
  // Why the library or one of its functions could not be had; empty when ok().
  const std::string& error() const { return error_; }
  const std::string& soname() const { return soname_; }

  // Sets `fn` to the function `symbol`, or leaves it null and records the error.
  template <class Fn>
  void Bind(Fn*& fn, const char* symbol) {
    fn = reinterpret_cast<Fn*>(Find(symbol));
  }

 private:
  void* Find(const char* symbol);

  void* handle_ = nullptr;
  std::string what_, soname_, error_;
};

// A table of functions bound once, on first use, from any thread: `Api` is a struct of function
// pointers with a `void Bind(SharedLibrary&)`. Returns null when the library or one of the
// functions is missing; `error` then says why.
template <class Api>
class LazyApi {
 public:
  LazyApi(std::string what, std::vector<std::string> names)
      : what_(std::move(what)), names_(std::move(names)) {}

  const Api* Get(std::string* error = nullptr) {
    std::call_once(once_, [this] {
      SharedLibrary lib(what_, names_);
      if (lib.ok()) api_.Bind(lib);
      ok_ = lib.ok();
      error_ = lib.error();
    });
    if (!ok_ && error) *error = error_;
    return ok_ ? &api_ : nullptr;
  }

 private:
  std::string what_;
  std::vector<std::string> names_;
  std::once_flag once_;
  Api api_{};
  bool ok_ = false;
  std::string error_;
};

}  // namespace engine
