#pragma once
// The source line of a call, taken as a defaulted argument so that every
// public service operation knows the place in the program that called it.
// (Our own small type: the standard one is missing from some toolchains we
// build with.)

namespace kk {

class SourceLocation {
 public:
  // As a default argument, gives the line of the caller.
  static constexpr SourceLocation current(int line = __builtin_LINE()) noexcept {
    return SourceLocation(line);
  }
  constexpr int line() const noexcept { return line_; }

 private:
  constexpr explicit SourceLocation(int line) noexcept : line_(line) {}
  int line_;
};

}  // namespace kk
