#pragma once
// Writing all of a byte string to a descriptor, safe to call from a signal
// handler (only write and poll).

#include <string_view>

namespace kk {

// Writes all of `bytes`, retrying after signals and partial writes. A
// descriptor that is not ready is waited for up to `waitMs` each time (-1:
// without limit). False when the descriptor refuses the bytes or stays busy.
bool WriteFully(int fd, std::string_view bytes, int waitMs = -1) noexcept;

}  // namespace kk
