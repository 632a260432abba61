#pragma once
// Texts from outside (arguments, names on disk) as they may be echoed to a
// terminal.

#include <string>
#include <string_view>

namespace kk {

// `text` with every control character (C0, DEL, C1) and every byte that is
// no well-formed UTF-8 replaced by '?', so that it cannot move the cursor or
// change the terminal.
std::string PrintableText(std::string_view text);

}  // namespace kk
