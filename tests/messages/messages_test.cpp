// The message tables: every text in every table, with the values in the
// same places, and the filling of those places.

#include "messages/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace kk {
namespace {

// Counts the places for values, written "{}"; a single brace is not one. "{}: Fehler {} ({})" has
// 3.
std::size_t Slots(std::string_view text) {
  std::size_t count = 0;
  // Each search resumes two characters on, just past the pair found, so adjacent places as in
  // "{}{}" count as 2. At the end of the text find returns npos and the loop stops.
  for (std::size_t at = text.find("{}"); at != std::string_view::npos;
       at = text.find("{}", at + 2)) {
    ++count;
  }
  return count;
}

using Text = std::string_view Messages::*;
// Pointers to members let one loop read the same field from any table. A text is checked only if
// it is listed here, so a new field of Messages needs its line; the order does not matter. The
// errorMeanings are a list of entries rather than one text and have their own test.
constexpr Text kTexts[] = {
    &Messages::help,
    &Messages::licenceLine,
    &Messages::unknownArgument,
    &Messages::dumbTerminal,
    &Messages::noControlSequences,
    &Messages::windowTooSmall,
    &Messages::outputNotWritten,
    &Messages::unknownOption,
    &Messages::givenTwice,
    &Messages::withoutValue,
    &Messages::excludeEachOther,
    &Messages::oneOfTwoMissing,
    &Messages::optionMissing,
    &Messages::columnsMalformed,
    &Messages::lastColumnTooSmall,
    &Messages::pointNumberField,
    &Messages::eastingField,
    &Messages::northingField,
    &Messages::heightField,
    &Messages::columnNotANumber,
    &Messages::columnBeforeFirst,
    &Messages::columnBeyondLast,
    &Messages::takesNoOtherOption,
    &Messages::needsOneInput,
    &Messages::needsOneInputNotMore,
    &Messages::noInput,
    &Messages::readerMissing,
    &Messages::appliesOnlyWith,
    &Messages::doesNotApplyWith,
    &Messages::commaSeparatesFields,
    &Messages::separatorMalformed,
    &Messages::fieldNumbersMalformed,
    &Messages::converted,
    &Messages::onePoint,
    &Messages::manyPoints,
    &Messages::skippedOne,
    &Messages::skippedMany,
    &Messages::failed,
    &Messages::meaningAndCause,
    &Messages::onLine,
    &Messages::causeFolder,
    &Messages::causeNoMatch,
    &Messages::causeSameFile,
    &Messages::causeUnreadable,
    &Messages::causeFolderClosed,
    &Messages::causeUnwritable,
    &Messages::causeNoReader,
    &Messages::closing,
    &Messages::outputExists,
    &Messages::writtenBefore,
    &Messages::incomplete,
    &Messages::pointsAppended,
    &Messages::interrupted,
    &Messages::interruptedAfter,
    &Messages::interruptedAppending,
    &Messages::afterOnePoint,
    &Messages::afterManyPoints,
    &Messages::progress,
    &Messages::wordCutShort,
    &Messages::notSignAndDigits,
    &Messages::unitInFeet,
    &Messages::thousandthFoot,
    &Messages::tenThousandthFoot,
    &Messages::unknownUnit,
    &Messages::columnsFound,
    &Messages::noColumns,
    &Messages::noColumnsInStream,
    &Messages::decimalCommaWarning,
    &Messages::zeroPointsWarning,
    &Messages::nulBytesWarning,
    &Messages::oneLineHas,
    &Messages::manyLinesHave,
    &Messages::suggestion,
    &Messages::noSuggestion,
    &Messages::unknownError,
    &Messages::pressAKey,
    &Messages::startFileUnnameable,
    &Messages::standardInputTwice,
    &Messages::causeInUse,
    &Messages::progressWithoutShare,
};

TEST(MessageTables, EveryTextIsThereWithTheSameValuesAsInEnglish) {
  // English is the reference and so is not in this list; a table for a further language is added
  // here.
  for (const Messages* table : {&kGermanMessages}) {
    for (const Text field : kTexts) {
      const std::string_view english = kEnglishMessages.*field;
      const std::string_view text = table->*field;
      // Checked apart from the places, since two empty texts would agree on 0 of them.
      EXPECT_FALSE(english.empty());
      EXPECT_FALSE(text.empty()) << english;
      // Only the number of places is compared. Fill hands out values from left to right, so a
      // translation must also use them in the English order.
      EXPECT_EQ(Slots(text), Slots(english)) << text;
    }
  }
}

TEST(MessageTables, KnowTheSameErrorNumbers) {
  // This has to be an ASSERT: the loop below uses one index for both tables and would read past
  // the end of a shorter German one.
  ASSERT_EQ(kGermanMessages.errorMeanings.size(), kEnglishMessages.errorMeanings.size());
  for (std::size_t k = 0; k < kEnglishMessages.errorMeanings.size(); ++k) {
    // Entries are compared by position, so both tables must list their numbers in the same order.
    EXPECT_EQ(kGermanMessages.errorMeanings[k].number, kEnglishMessages.errorMeanings[k].number);
  }
  EXPECT_EQ(ErrorMeaning(kGermanMessages, 62), "Lesen über das Ende hinaus");
  EXPECT_EQ(ErrorMeaning(kEnglishMessages, 62), "input past end");
  EXPECT_EQ(ErrorMeaning(kEnglishMessages, 58), "file already exists");
  EXPECT_EQ(ErrorMeaning(kEnglishMessages, 99), "unknown error");
}

TEST(MessageTables, ChosenByLanguage) {
  // Compares addresses: MessagesIn must return a reference to the table itself, and a copy with
  // equal texts would fail.
  EXPECT_EQ(&MessagesIn(Language::German), &kGermanMessages);
  EXPECT_EQ(&MessagesIn(Language::English), &kEnglishMessages);
}

TEST(Fill, PutsEachValueInTheNextPlace) {
  // Every text is filled with the same three values, A.TXT, 62 and x. Values left over are
  // ignored: "{}{}" uses two of them and "no place" none. A lone brace stays as it is.
  const struct {
    std::string_view text;
    std::string filled;
  } cases[] = {
      {"{}: Fehler {} ({})", "A.TXT: Fehler 62 (x)"},
      {"no place", "no place"},
      {"{}{}", "A.TXT62"},
      {"{} {} {} {}", "A.TXT 62 x {}"},  // a place without a value stays
      {"{", "{"},
      {"}{}", "}A.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill(c.text, {"A.TXT", "62", "x"}), c.filled) << c.text;
  // If the search began again at the start after each value, the inserted "{}" would take the b
  // and the result would be "b and {}".
  EXPECT_EQ(Fill("{} and {}", {"{}", "b"}), "{} and b") << "a value is not filled again";
}

}  // namespace
}  // namespace kk
