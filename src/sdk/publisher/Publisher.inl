#pragma once
#include <exception>
#include <optional>

#include "engine/Scheduler.h"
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
  Task<T> task;
  if (!initialised_) {
    // Even a refusal answers in a later frame.
    engine::MainThread::Post([task] { task.Reject({kErrorNotInitialised, "TapSDK 未初始化"}); });
    return task;
  }
  Later([task, work = std::move(work)] { CompleteWith<T>(task, work); });
  return task;
}

}  // namespace sdk::publisher
