#pragma once
// The stop of a line that the chosen reader cannot read: the run's stop,
// with what was wrong and, once the pass has added it, the line's number.

#include <cstddef>
#include <cstdint>

#include "base/runtime_stop.h"

namespace kk {

enum class ReaderFault {
  WordCutShort,  // a word ends before its last character, or no blank follows it
  NotADigit,     // a coordinate's sign or data holds something else
  UnitInFeet,    // a coordinate in feet: which foot is not said
  UnknownUnit,   // a coordinate's unit is none of metres or feet
};

class ReaderStop : public RuntimeStop {
 public:
  // `column` is the 1-based column of the word at fault, `unit` its unit
  // character.
  ReaderStop(ReaderFault fault, std::size_t column, char unit, SourceLocation where) noexcept
      : RuntimeStop(ErrorNumberOf(fault), where.line()),
        fault_(fault),
        column_(column),
        unit_(unit) {}

  ReaderFault Fault() const noexcept { return fault_; }
  std::size_t Column() const noexcept { return column_; }
  char Unit() const noexcept { return unit_; }
  // The 1-based number of the input line; 0 until the pass sets it.
  std::uint64_t LineNumber() const noexcept { return lineNumber_; }
  void SetLineNumber(std::uint64_t lineNumber) noexcept { lineNumber_ = lineNumber; }

  static constexpr int ErrorNumberOf(ReaderFault fault) noexcept {
    return fault == ReaderFault::UnitInFeet || fault == ReaderFault::UnknownUnit
               ? err::kUnitRefused
               : err::kUnreadableWord;
  }

 private:
  ReaderFault fault_;
  std::size_t column_;
  char unit_;
  std::uint64_t lineNumber_ = 0;
};

}  // namespace kk
