/*
 * Chooses German or English from a POSIX locale or a Windows language id, reading nothing but its
 * arguments, with English as the fallback.
 */
#include "messages/language.h"

namespace kk {
namespace {

// The primary language of a Windows language id: German.
constexpr std::uint16_t kWindowsGerman = 0x07;
constexpr std::uint16_t kPrimaryLanguageBits = 0x3FF;

bool IsGermanLocale(std::string_view locale) {
  constexpr std::string_view kGerman = "de";
  if (locale.substr(0, kGerman.size()) != kGerman) return false;
  if (locale.size() == kGerman.size()) return true;
  // The size checks above keep this index in range; "deu" and "de-DE" fail the test below and
  // count as English.
  const char next = locale[kGerman.size()];
  return next == '_' || next == '.' || next == '@';
}

}  // namespace

Language LanguageOfLocale(std::optional<std::string_view> lcAll,
                          std::optional<std::string_view> lcMessages,
                          std::optional<std::string_view> lang) noexcept {
  for (const std::optional<std::string_view>& value : {lcAll, lcMessages, lang}) {
    if (!value || value->empty()) continue;
    // The first non-empty value decides alone: LC_ALL "C" beats LANG "de_DE".
    return IsGermanLocale(*value) ? Language::German : Language::English;
  }
  return Language::English;
}

Language LanguageOfWindowsId(std::uint16_t languageId) noexcept {
  // 0x0C07 & 0x3FF leaves 0x07, so German.
  return (languageId & kPrimaryLanguageBits) == kWindowsGerman ? Language::German
                                                               : Language::English;
}

}  // namespace kk
