#include "platform/windows/windows_language.h"

#include "platform/windows/windows_api.h"

namespace kk {

Language UserLanguage() { return LanguageOfWindowsId(GetUserDefaultUILanguage()); }

}  // namespace kk
