// The options that choose how lines are read, as the batch mode's command
// line gives them: each reader's choice, and every refusal.

#include "batch/reader_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_options.h"

namespace kk {
namespace {

// Fixes the table to English, which the refusals compared below rely on.
BatchParse Parse(const std::vector<std::string_view>& arguments) {
  return ParseBatchArguments(arguments, kEnglishMessages);
}

TEST(ReaderOptions, EachReaderIsChosen) {
  struct Case {
    std::vector<std::string_view> arguments;
    LineReading reading;
    bool inferColumns;
  };
  // A value may follow as the next argument or after an equals sign. A fourth field left out is
  // stored as 0, which cannot be mistaken for a field since their numbers start at 1; 65535 is
  // still taken. The flag beside the separator is true for blank and false for tab, semicolon and
  // comma. With auto the reading stays by columns, and inferColumns alone tells that the ranges
  // must be found from the file.
  const Case cases[] = {
      {{"--columns", "1-2,3-4,5-6"}, {}, false},
      {{"--columns", "1-2,3-4,5-6", "--decimal-comma"}, {LineFormat::Columns, {}, true}, false},
      {{"--columns=auto"}, {}, true},
      {{"--columns", "auto", "--decimal-comma"}, {LineFormat::Columns, {}, true}, true},
      {{"--gsi"}, {LineFormat::Gsi, {}, false}, false},
      {{"--separator", ";", "--fields", "1,2,3,4", "--decimal-comma"},
       {LineFormat::Delimited, {{';', false}, {1, 2, 3, 4}}, true},
       false},
      {{"--separator=tab", "--fields=4,3,2"},
       {LineFormat::Delimited, {{'\t', false}, {4, 3, 2, 0}}, false},
       false},
      {{"--fields", "1,2,3", "--separator", "blank"},
       {LineFormat::Delimited, {{' ', true}, {1, 2, 3, 0}}, false},
       false},
      {{"--separator", ",", "--fields", "1,10,65535"},
       {LineFormat::Delimited, {{',', false}, {1, 10, 65535, 0}}, false},
       false},
  };
  for (const Case& c : cases) {
    // The options under test come behind the input file, so the parser has to accept them there
    // too.
    std::vector<std::string_view> arguments = {"--kor", "IN.TXT"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.arguments.front());
    const BatchParse parse = Parse(arguments);
    // Guards the dereferences below and shows the refusal if parsing failed.
    ASSERT_TRUE(parse.options) << parse.refusal;
    EXPECT_EQ(parse.options->conversion.reading, c.reading);
    EXPECT_EQ(parse.options->inferColumns, c.inferColumns);
  }
}

TEST(ReaderOptions, TheColumnsOfColumnsAreStillRead) {
  const BatchParse parse = Parse({"--asc", "--columns", "1-10,11-24,25-38", "IN.TXT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  // The parentheses around the layout keep the commas in its braces from separating macro
  // arguments.
  EXPECT_EQ(parse.options->conversion.layout, (FieldLayout{{1, 10}, {11, 24}, {25, 38}, {0, 0}}));
}

TEST(ReaderOptions, RefusalsNameTheProblem) {
  // This text and the next end in a colon and a blank, after which the rejected value is repeated
  // as given; for an empty value nothing follows.
  const std::string kFields =
      "--fields expects three or four field numbers from 1, separated by commas: ";
  const std::string kSeparator =
      "--separator expects one character (no digit, no \"), tab or blank: ";
  struct Case {
    std::vector<std::string_view> arguments;
    std::string line;
  };
  // 65536 is one past the largest field number, a list may hold no blank, sign or trailing comma,
  // and tab and auto are known in small letters only. A comma as separator rules out
  // --decimal-comma, since a comma inside a value could not be told from one between fields.
  const Case cases[] = {
      {{"--gsi", "--columns", "1-2,3-4,5-6"}, "--columns and --gsi exclude each other"},
      {{"--separator", ";", "--fields", "1,2,3", "--gsi"},
       "--gsi and --separator exclude each other"},
      {{"--gsi", "--gsi"}, "--gsi given twice"},
      {{"--gsi=yes"}, "unknown option: --gsi=yes (koordkonv --help)"},
      {{"--gsi", "--decimal-comma"}, "--decimal-comma does not apply with --gsi"},
      {{"--separator", ",", "--fields", "1,2,3", "--decimal-comma"},
       "--decimal-comma does not apply with --separator , (the comma separates the fields)"},
      {{"--decimal-comma"}, "--columns, --gsi or --separator is missing"},
      {{"--separator", ";"}, "--fields is missing"},
      {{"--columns", "1-2,3-4,5-6", "--fields", "1,2,3"}, "--fields applies only with --separator"},
      {{"--separator", "", "--fields", "1,2,3"}, kSeparator},
      {{"--separator", ";;", "--fields", "1,2,3"}, kSeparator + ";;"},
      {{"--separator", "\"", "--fields", "1,2,3"}, kSeparator + "\""},
      {{"--separator", "5", "--fields", "1,2,3"}, kSeparator + "5"},
      {{"--separator", "TAB", "--fields", "1,2,3"}, kSeparator + "TAB"},
      {{"--separator", ";", "--fields", "1,2"}, kFields + "1,2"},
      {{"--separator", ";", "--fields", "1,2,3,4,5"}, kFields + "1,2,3,4,5"},
      {{"--separator", ";", "--fields", "0,2,3"}, kFields + "0,2,3"},
      {{"--separator", ";", "--fields", "1,2,65536"}, kFields + "1,2,65536"},
      {{"--separator", ";", "--fields", "1,-2,3"}, kFields + "1,-2,3"},
      {{"--separator", ";", "--fields", "1,2,3,"}, kFields + "1,2,3,"},
      {{"--separator", ";", "--fields", "1, 2,3"}, kFields + "1, 2,3"},
      {{"--separator", ";", "--fields", "1,2x,3"}, kFields + "1,2x,3"},
      {{"--separator", ";", "--fields", ""}, kFields},
      {{"--columns", "Auto"},
       "--columns expects three or four ranges first-last, separated by commas: Auto"},
      {{"--ruler", "--gsi"}, "--ruler takes no other option: --gsi"},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> arguments = {"--kor", "IN.TXT"};
    // --ruler accepts no companion, so --kor is left out here and --gsi is the option the refusal
    // names.
    if (c.arguments.front() == "--ruler") arguments = {"IN.TXT"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.line);
    const BatchParse parse = Parse(arguments);
    EXPECT_FALSE(parse.options);
    // The refusal is a complete line with program name and line end, and it comes without options.
    EXPECT_EQ(parse.refusal, "koordkonv: " + c.line + "\n");
  }
}

TEST(ReaderOptions, RefusalsInGerman) {
  EXPECT_EQ(ParseBatchArguments({{"--kor", "--gsi", "--decimal-comma", "IN.TXT"}}, kGermanMessages)
                .refusal,
            "koordkonv: --decimal-comma gilt nicht mit --gsi\n");
}

TEST(ReaderOptions, AskForTheBatchMode) {
  // The calls name no output format, and --separator and --fields find IN.TXT where their value
  // belongs: the presence of the option is enough to make it a batch call, whether or not the rest
  // is valid.
  for (const std::string_view option : {"--gsi", "--decimal-comma", "--separator", "--fields"}) {
    const std::vector<std::string_view> arguments = {option, "IN.TXT"};
    EXPECT_TRUE(IsBatchCall(arguments)) << option;
  }
}

}  // namespace
}  // namespace kk
