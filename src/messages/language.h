#pragma once
// Which language the program's messages outside the dialogue are in. The
// dialogue's screens are German whatever this says.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kk {

enum class Language { English, German };

// The language a POSIX locale asks for: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides (nullopt: unset). German for "de"
// and "de" followed by "_", "." or "@" ("de_DE.UTF-8", "de_AT", "de@euro");
// English for everything else, "C", "POSIX" and no value at all included.
Language LanguageOfLocale(std::optional<std::string_view> lcAll,
                          std::optional<std::string_view> lcMessages,
                          std::optional<std::string_view> lang) noexcept;

// The language a Windows user interface language id asks for: German when
// its primary language (the low ten bits) is German, whatever the region.
Language LanguageOfWindowsId(std::uint16_t languageId) noexcept;

}  // namespace kk
