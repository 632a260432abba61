#pragma once
// The services every phase of a run draws on.

#include <string_view>

#include "dialogue/keyboard.h"
#include "files/text_files.h"
#include "screen/text_screen.h"

namespace kk {

// The bottom row, where the dialogue asks its questions and shows its status.
inline constexpr int kStatusRow = TextScreen::kRows;

struct ConsoleServices {
  TextScreen& screen;
  Keyboard& keyboard;
  TextFiles& files;
  // Stands typed at the question for the input name (code page 437): the
  // file the program was started with.
  std::string_view typedInputName = {};
};

}  // namespace kk
