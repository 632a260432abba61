#pragma once
// The services every phase of a run draws on.

#include "console/keyboard.h"
#include "console/text_files.h"
#include "console/text_screen.h"

namespace kk {

struct ConsoleServices {
  TextScreen& screen;
  Keyboard& keyboard;
  TextFiles& files;
};

}  // namespace kk
