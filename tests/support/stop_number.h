#pragma once
// The error number a call stops the run with, for asserting on RuntimeStop.

#include <functional>

#include "base/runtime_stop.h"

namespace kk::test {

// The RuntimeStop's number, or 0 when `call` returns normally.
inline int StopNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeStop& stop) {
    return stop.ErrorNumber();
  }
  return 0;
}

}  // namespace kk::test
