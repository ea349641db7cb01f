#pragma once
#include <exception>
#include <optional>

#include "sdk/publisher/PlatformDatabase.h"

namespace sdk::publisher {

template <class T>
void CompleteWith(const Task<T>& task, const std::function<T()>& work) {
  std::optional<T> value;
  PlatformError error;
  try {
    value = work();
  } catch (const PlatformFailure& f) {
    error = f.error;
  } catch (const std::exception& e) {
    error = {kErrorStorage, e.what()};
  }
  // Outside the try: what a continuation throws is its own error, not the platform's.
  if (value) {
    task.Resolve(std::move(*value));
  } else {
    task.Reject(std::move(error));
  }
}

template <class T>
Task<T> Publisher::Async(std::function<T()> work) {
  if (!initialised_) return Task<T>::FromError({kErrorNotInitialised, "TapSDK 未初始化"});
  Task<T> task;
  Later([task, work = std::move(work)] { CompleteWith<T>(task, work); });
  return task;
}

}  // namespace sdk::publisher
