#pragma once
// The control sequences the program sends to the terminal. Nothing else but
// these and UTF-8 glyphs ever reaches it.

#include <string_view>

namespace kk::term {

inline constexpr std::string_view kControlIntro = "\x1b[";    // CSI, control sequence introducer
inline constexpr std::string_view kResetColours = "\x1b[0m";  // SGR 0: default colours, no blink
inline constexpr std::string_view kClearAll = "\x1b[2J";      // ED 2: erase the whole window
inline constexpr std::string_view kCursorHome = "\x1b[H";     // CUP: row 1, column 1
inline constexpr std::string_view kShowCursor = "\x1b[?25h";  // DECTCEM set: cursor visible
inline constexpr std::string_view kHideCursor = "\x1b[?25l";  // DECTCEM reset: cursor hidden
inline constexpr std::string_view kBell = "\a";               // BEL: the terminal's bell
inline constexpr char kCursorToFinal = 'H';       // CUP final byte: ESC [ row ; column H
inline constexpr char kCursorForwardFinal = 'C';  // CUF final byte: ESC [ n C
inline constexpr char kColourFinal = 'm';         // SGR final byte: ESC [ p ; ... m
inline constexpr int kBlinkOn = 5;                // SGR 5: slow blink
inline constexpr int kBlinkOff = 25;              // SGR 25: blink off
inline constexpr int kForegroundBase = 30;        // SGR 30-37: the eight normal foregrounds
inline constexpr int kBrightForegroundBase = 90;  // SGR 90-97: the eight bright foregrounds
inline constexpr int kBackgroundBase = 40;        // SGR 40-47: the eight backgrounds

// An empty window in the terminal's own colours, the cursor at the top left.
inline constexpr std::string_view kClearInTerminalColours = "\x1b[0m\x1b[2J\x1b[H";

// Restores what the program changed: default colours and a visible cursor.
// A constant, so that a fatal-signal handler can write it as it is.
inline constexpr char kRestoreSequence[] = "\x1b[0m\x1b[?25h";

}  // namespace kk::term
