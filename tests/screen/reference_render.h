#pragma once
// A plain cell-by-cell render of a screen image, to check the terminal
// render and the writer against, and to weigh its bytes.

#include <string>

#include "screen/screen_image.h"
#include "screen/terminal_render.h"

namespace kk::test {

enum class Sending {
  // Each row from its first to its last changed cell, as RenderInto sends.
  kRowStretches,
  // Only the changed cells, each reached the shortest way (an absolute or a
  // forward move, or the cells between sent once more): the fewest bytes a
  // cell-by-cell update takes, to measure the render's bytes by.
  kChangedCells,
};

// The bytes that bring the terminal from `shadow` to `model`, found the plain
// way: every cell of all 25 rows compared with the shadow. Updates `shadow`
// to match.
std::string ReferenceRender(TerminalShadow& shadow, const ScreenImage& model,
                            Sending sending = Sending::kRowStretches);

}  // namespace kk::test
