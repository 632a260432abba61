/*
 * Selects a language's table, fills the slots of its texts and looks up error meanings by number.
 */
#include "messages/messages.h"

namespace kk {

const Messages& MessagesIn(Language language) noexcept {
  return language == Language::German ? kGermanMessages : kEnglishMessages;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  constexpr std::string_view kSlot = "{}";
  std::string filled;
  const std::string_view* next = values.begin();
  std::size_t at = 0;
  for (std::size_t slot = text.find(kSlot); slot != std::string_view::npos && next != values.end();
       slot = text.find(kSlot, at)) {
    filled += text.substr(at, slot - at);
    filled += *next++;
    // The search resumes in `text` behind the slot, so a "{}" inside a value stays as it is.
    at = slot + kSlot.size();
  }
  // Fill("{} of {}", {"3"}) gives "3 of {}"; surplus values are dropped.
  filled += text.substr(at);
  return filled;
}

std::string_view ErrorMeaning(const Messages& texts, int errorNumber) noexcept {
  for (const ErrorMeaningText& meaning : texts.errorMeanings) {
    if (meaning.number == errorNumber) return meaning.text;
  }
  return texts.unknownError;
}

}  // namespace kk
