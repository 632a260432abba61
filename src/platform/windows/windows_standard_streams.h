#pragma once
// The process's command line, standard streams and time, for the batch mode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kk {

enum class StandardStream { Output, Error };

// The arguments after the program's name, as UTF-8, split as the system's
// own programs split a command line; "*" and "?" reach the program as typed.
std::vector<std::string> CommandLineArguments();

// Whether the stream is a console window (a person watches it).
bool StandardStreamIsConsole(StandardStream stream) noexcept;

// Writes all of `bytes` (UTF-8): a console gets their characters, a file or
// a pipe the same bytes as on Linux. False when a file or pipe refuses them.
bool WriteStandardStream(StandardStream stream, std::string_view bytes);

// The width of the console window of `stream`, in columns; 0 when unknown.
int StandardStreamColumns(StandardStream stream) noexcept;

// Milliseconds since the system started; never goes back.
std::int64_t SteadyMilliseconds() noexcept;

}  // namespace kk
