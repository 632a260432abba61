#include "e2e/held_write.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kk::e2e {

namespace {

constexpr const char* kVariables[] = {"LD_PRELOAD", "KK_HOLD_NAME", "KK_HOLD_AT", "KK_HOLD_HELD",
                                      "KK_HOLD_RELEASE"};

// Long enough for any machine: the wait ends at the event, not the limit.
bool WaitForFile(const std::string& path) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!test::Exists(path)) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

HeldWrite::HeldWrite(const std::string& name, int at) {
  setenv("LD_PRELOAD", KK_HELD_WRITER, 1);
  setenv("KK_HOLD_NAME", ("/" + name).c_str(), 1);
  setenv("KK_HOLD_AT", std::to_string(at).c_str(), 1);
  setenv("KK_HOLD_HELD", (signs_ / "held").c_str(), 1);
  setenv("KK_HOLD_RELEASE", (signs_ / "release").c_str(), 1);
  // A sanitizer build would refuse a library loaded before its own.
  const char* options = std::getenv("ASAN_OPTIONS");
  if (options != nullptr) asanOptions_ = options;
  const std::string mine = "verify_asan_link_order=0";
  setenv("ASAN_OPTIONS", asanOptions_ ? (*asanOptions_ + ":" + mine).c_str() : mine.c_str(), 1);
}

HeldWrite::~HeldWrite() {
  Release();  // a program still held must not outlive the test
  for (const char* name : kVariables) unsetenv(name);
  unsetenv("ASAN_OPTIONS");
  if (asanOptions_) setenv("ASAN_OPTIONS", asanOptions_->c_str(), 1);
}

bool HeldWrite::WaitUntilHeld() const { return WaitForFile(signs_ / "held"); }

bool HeldWrite::WaitUntilSignalled() const { return WaitForFile(signs_ / "held.signal"); }

void HeldWrite::Release() const {
  if (!test::Exists(signs_ / "release")) signs_.Write("release", "");
}

}  // namespace kk::e2e
