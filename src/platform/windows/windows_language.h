#pragma once
// The language of the user's messages, from the Windows user interface
// language.

#include "messages/language.h"

namespace kk {

// The language the user's Windows shows its own texts in.
Language UserLanguage();

}  // namespace kk
