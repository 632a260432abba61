/*
 * Hands three locale variables, each possibly unset, to LanguageOfLocale for the choice.
 */
#include "platform/posix/posix_language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace kk {
namespace {

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  // Building a string_view from a null pointer would be undefined.
  if (value == nullptr) return std::nullopt;
  return value;
}

}  // namespace

Language UserLanguage() {
  return LanguageOfLocale(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

}  // namespace kk
