#pragma once
// A plain cell-by-cell render of a screen image, to check the terminal
// render and the writer against.

#include <string>

#include "screen/screen_image.h"
#include "screen/terminal_render.h"

namespace kk::test {

// The bytes RenderChanges must send for `model`, found the plain way: every
// cell of all 25 rows compared with the shadow. Updates `shadow` to match.
std::string ReferenceRender(TerminalShadow& shadow, const ScreenImage& model);

}  // namespace kk::test
