#pragma once
// Every text the program prints outside the dialogue, one table per
// language: a new language is one more table. "{}" marks where a value goes,
// in the order each field's comment names them.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "messages/language.h"

namespace kk {

struct ErrorMeaningText {
  int number;
  std::string_view text;
};

struct Messages {
  // The start: --help, --version, and what ends a run before the dialogue.
  std::string_view help;                 // {} version; ends with a line end
  std::string_view licenceLine;          // --version's second line, with its line end
  std::string_view unknownArgument;      // {} argument
  std::string_view dumbTerminal;         // TERM=dumb
  std::string_view noControlSequences;   // a console that cannot show the screen
  std::string_view pressAKey;            // a console window of its own waits, without a line end
  std::string_view startFileUnnameable;  // behind the refusal of a file to start the dialogue with
  std::string_view windowTooSmall;       // shown instead of the screen, broken to its width
  std::string_view outputNotWritten;     // {} the system's reason

  // Batch mode refusals, each behind "koordkonv: ".
  std::string_view unknownOption;       // {} option
  std::string_view givenTwice;          // {} option
  std::string_view withoutValue;        // {} option
  std::string_view excludeEachOther;    // {} option, {} option
  std::string_view oneOfTwoMissing;     // {} option, {} option
  std::string_view optionMissing;       // {} option
  std::string_view columnsMalformed;    // {} option, {} value
  std::string_view lastColumnTooSmall;  // {} option, {} field, {} value
  std::string_view pointNumberField;    // the fields --columns names
  std::string_view eastingField;
  std::string_view northingField;
  std::string_view heightField;
  std::string_view columnNotANumber;      // {} option, {} field, {} range, {} column
  std::string_view columnBeforeFirst;     // {} option, {} field, {} range, {} column
  std::string_view columnBeyondLast;      // {} option, {} field, {} range, {} column, {} last
  std::string_view takesNoOtherOption;    // {} option, {} the other option
  std::string_view needsOneInput;         // {} option
  std::string_view needsOneInputNotMore;  // {} option, {} how many there are
  std::string_view noInput;
  std::string_view standardInputTwice;
  std::string_view readerMissing;          // none of --columns, --gsi, --separator
  std::string_view appliesOnlyWith;        // {} option, {} the option it needs
  std::string_view doesNotApplyWith;       // {} option, {} the option it conflicts with
  std::string_view commaSeparatesFields;   // {} option, {} the separator option
  std::string_view separatorMalformed;     // {} option, {} value
  std::string_view fieldNumbersMalformed;  // {} option, {} value

  // The batch mode's line per file, and its progress line.
  std::string_view converted;        // {} input, {} output, {} points
  std::string_view onePoint;         // {} count
  std::string_view manyPoints;       // {} count
  std::string_view skippedOne;       // {} count: the lines without coordinates passed over
  std::string_view skippedMany;      // {} count
  std::string_view failed;           // {} input, {} error number, {} its meaning
  std::string_view meaningAndCause;  // {} the error's meaning, {} the cause
  std::string_view onLine;           // {} the failure line, {} the input's line number
  std::string_view causeFolder;      // the causes of a failure, each beside its meaning
  std::string_view causeNoMatch;
  std::string_view causeSameFile;
  std::string_view causeUnreadable;
  std::string_view causeFolderClosed;
  std::string_view causeUnwritable;
  std::string_view causeNoReader;
  std::string_view causeInUse;
  std::string_view closing;       // {} files converted, {} points written, {} files failed
  std::string_view outputExists;  // {} input, {} output, {} error number, {} its meaning
  // An output this call wrote from an earlier input:
  // {} input, {} output, {} error number, {} its meaning, {} the earlier input
  std::string_view writtenBefore;
  std::string_view incomplete;            // {} output, {} points: behind a stop's line
  std::string_view pointsAppended;        // {} points: records that went behind old content
  std::string_view interrupted;           // {} input: a signal, and no file of it is left
  std::string_view interruptedAfter;      // {} input, {} output, {} points (afterOnePoint, ...)
  std::string_view interruptedAppending;  // {} input, {} output, {} points (pointsAppended)
  std::string_view afterOnePoint;         // {} count, as "after" takes it
  std::string_view afterManyPoints;       // {} count
  std::string_view progress;              // {} percent, {} points: behind the file's name
  std::string_view progressWithoutShare;  // {} points: a pipe has no length to share
  // The readers' lines: a refused line, the columns found or not, commas
  // that look like decimal marks, and --ruler's suggestion.
  std::string_view wordCutShort;         // {} column
  std::string_view notSignAndDigits;     // {} column
  std::string_view unitInFeet;           // {} column, {} unit, {} the unit's foot
  std::string_view thousandthFoot;       // unit 1
  std::string_view tenThousandthFoot;    // unit 7
  std::string_view unknownUnit;          // {} column, {} unit
  std::string_view columnsFound;         // {} input, {} the columns
  std::string_view noColumns;            // {} input, {} error number, {} meaning, {} lines
  std::string_view noColumnsInStream;    // {} input, {} error number, {} meaning
  std::string_view decimalCommaWarning;  // {} input, {} lines, {} the first line
  std::string_view zeroPointsWarning;    // {} input, {} points at 0 with text, {} points
  std::string_view nulBytesWarning;      // {} input, {} lines have
  std::string_view oneLineHas;           // {} count
  std::string_view manyLinesHave;        // {} count
  std::string_view suggestion;           // {} options
  std::string_view noSuggestion;
  std::span<const ErrorMeaningText> errorMeanings;
  std::string_view unknownError;
};

extern const Messages kEnglishMessages;
extern const Messages kGermanMessages;

// The table of `language`.
const Messages& MessagesIn(Language language) noexcept;

// `text` with each "{}" replaced by the next of `values`; a "{}" without a
// value is left as it is.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// What an error number means ("input past end"); `texts.unknownError` for a
// number the table does not know.
std::string_view ErrorMeaning(const Messages& texts, int errorNumber) noexcept;

}  // namespace kk
