#pragma once
// The language of the user's messages, from the locale variables.

#include "messages/language.h"

namespace kk {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
Language UserLanguage();

}  // namespace kk
