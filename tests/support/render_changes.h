#pragma once
// The terminal bytes of a whole screen image as one string, for tests.

#include <string>

#include "screen/terminal_render.h"

namespace kk::test {

// RenderInto for all rows.
inline std::string RenderChanges(TerminalShadow& shadow, const ScreenImage& model) {
  std::string out(kMostUpdateBytes, '\0');
  out.resize(RenderInto(shadow, model, kAllRows, out.data()));
  return out;
}

}  // namespace kk::test
