#pragma once
// The services every phase of a run draws on.

#include "files/text_files.h"
#include "keys/keyboard.h"
#include "screen/text_screen.h"

namespace kk {

struct ConsoleServices {
  TextScreen& screen;
  Keyboard& keyboard;
  TextFiles& files;
};

}  // namespace kk
