#pragma once
// The words of a call that every front end reads the same way, and the
// status of a call made wrongly.

#include <string_view>

namespace kk {

// The status of a run that was called wrongly or cannot use its terminal.
inline constexpr int kBadUsageStatus = 2;

inline bool AsksForHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h";
}
inline bool AsksForVersion(std::string_view argument) {
  return argument == "--version" || argument == "-V";
}

// What follows it is no option, however it begins.
inline constexpr std::string_view kEndOfOptions = "--";

}  // namespace kk
