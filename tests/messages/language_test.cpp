// Which language the messages are in: the POSIX locale variables and the
// Windows user interface language.

#include "messages/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

namespace kk {
namespace {

using Value = std::optional<std::string_view>;
constexpr Value kUnset = std::nullopt;

struct LocaleCase {
  const char* name;
  Value lcAll;
  Value lcMessages;
  Value lang;
  Language expected;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class LocaleChoice : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleChoice, FirstVariableSetAndNotEmptyDecides) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
}

constexpr Language kDe = Language::German;
constexpr Language kEn = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleChoice,
    ::testing::Values(
        LocaleCase{"NothingSet", kUnset, kUnset, kUnset, kEn},
        LocaleCase{"AllEmpty", "", "", "", kEn},
        // Each variable alone.
        LocaleCase{"LangGerman", kUnset, kUnset, "de_DE.UTF-8", kDe},
        LocaleCase{"LcMessagesGerman", kUnset, "de_DE.UTF-8", kUnset, kDe},
        LocaleCase{"LcAllGerman", "de_DE.UTF-8", kUnset, kUnset, kDe},
        LocaleCase{"LangEnglish", kUnset, kUnset, "en_US.UTF-8", kEn},
        // The forms a German locale takes.
        LocaleCase{"BareLanguage", kUnset, kUnset, "de", kDe},
        LocaleCase{"Austria", kUnset, kUnset, "de_AT", kDe},
        LocaleCase{"SwitzerlandLatin1", kUnset, kUnset, "de_CH.ISO-8859-1", kDe},
        LocaleCase{"WithModifier", kUnset, kUnset, "de_DE@euro", kDe},
        LocaleCase{"LanguageAndCodeset", kUnset, kUnset, "de.UTF-8", kDe},
        // Not German, though close.
        LocaleCase{"C", kUnset, kUnset, "C", kEn},
        LocaleCase{"CUtf8", kUnset, kUnset, "C.UTF-8", kEn},
        LocaleCase{"Posix", kUnset, kUnset, "POSIX", kEn},
        LocaleCase{"Delaware", kUnset, kUnset, "del_CA", kEn},
        LocaleCase{"UpperCase", kUnset, kUnset, "DE_DE", kEn},
        LocaleCase{"EnglishInGermany", kUnset, kUnset, "en_DE.UTF-8", kEn},
        LocaleCase{"French", kUnset, kUnset, "fr_FR.UTF-8", kEn},
        // Precedence: LC_ALL over LC_MESSAGES over LANG, in both directions.
        LocaleCase{"LcAllCOverGermanLang", "C", kUnset, "de_DE.UTF-8", kEn},
        LocaleCase{"LcAllGermanOverEnglish", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", kDe},
        LocaleCase{"LcMessagesOverLang", kUnset, "en_GB.UTF-8", "de_DE.UTF-8", kEn},
        LocaleCase{"LcMessagesGermanOverLang", kUnset, "de_AT.UTF-8", "en_GB.UTF-8", kDe},
        LocaleCase{"LcAllOverLcMessages", "POSIX", "de_DE.UTF-8", kUnset, kEn},
        // An empty value is as good as unset: the next one decides.
        LocaleCase{"EmptyLcAllPassesOn", "", kUnset, "de_DE.UTF-8", kDe},
        LocaleCase{"EmptyLcMessagesPassesOn", kUnset, "", "de_DE.UTF-8", kDe},
        LocaleCase{"EmptyBothPassOn", "", "", "de", kDe},
        LocaleCase{"EmptyLcAllThenEnglish", "", "en_US.UTF-8", "de_DE.UTF-8", kEn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsLanguageChoice, GermanForEveryGermanRegionOnly) {
  const struct {
    std::uint16_t id;
    Language expected;
  } cases[] = {
      {0x0407, kDe},  // Germany
      {0x0C07, kDe},  // Austria
      {0x0807, kDe},  // Switzerland
      {0x1007, kDe},  // Luxembourg
      {0x1407, kDe},  // Liechtenstein
      {0x0007, kDe},  // the language without a region
      {0x0409, kEn},  // United States
      {0x0809, kEn},  // United Kingdom
      {0x040C, kEn},  // France
      {0x0413, kEn},  // Netherlands
      {0x0000, kEn},  // neutral
      {0x0400, kEn},  // the process default
      {0x0C09, kEn},  // Australia: primary language 9, not 7
      {0x0047, kEn},  // a primary language whose low bits are German's
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageOfWindowsId(c.id), c.expected) << std::hex << c.id;
  }
}

}  // namespace
}  // namespace kk
