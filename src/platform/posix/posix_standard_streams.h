#pragma once
// Facts about the process's standard streams and time, for the batch mode.

#include <cstdint>

namespace kk {

// Whether standard error is a terminal (a person watches it).
bool StandardErrorIsTerminal() noexcept;

// The width of the terminal on standard error, in columns; 0 when unknown.
int StandardErrorColumns() noexcept;

// Milliseconds of the monotonic clock.
std::int64_t SteadyMilliseconds() noexcept;

}  // namespace kk
