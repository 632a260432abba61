// Delimited lines cut into fields, and the four texts a layout takes of them.

#include "convert/delimited_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kk {
namespace {

// The second value says whether a run of separators counts as one. It is true for blanks alone;
// for the others, two separators in a row enclose an empty field.
constexpr FieldSeparator kSemicolon{';', false};
constexpr FieldSeparator kComma{',', false};
constexpr FieldSeparator kTab{'\t', false};
constexpr FieldSeparator kBlanks{' ', true};

// Copies the fields into strings of their own while the splitter still exists, so the result does
// not depend on storage that ends with this function.
std::vector<std::string> FieldsOf(std::string_view line, FieldSeparator separator) {
  FieldSplitter splitter(separator);
  const auto fields = splitter.Split(line);
  return {fields.begin(), fields.end()};
}

using Fields = std::vector<std::string>;

TEST(FieldSplitter, FieldsTable) {
  struct Case {
    const char* label;
    const char* line;
    FieldSeparator separator;
    Fields fields;
  };
  // ";;x;" has three separators and therefore four fields, the last one empty. An empty line is
  // one empty field with a semicolon but no field at all with blank runs. A quote counts as such
  // only at the start of a field: a"b keeps it, while text after a closing quote is joined on, so
  // "ab"cd becomes abcd. Inside quotes a doubled quote gives one, and blanks and separators are
  // text.
  const Case cases[] = {
      {"plain",
       "1001;4512291,449;5412345,123;345,12",
       kSemicolon,
       {"1001", "4512291,449", "5412345,123", "345,12"}},
      {"blanks around fields",
       "  1001 ; 4512291.449\t;5412345.123  ",
       kSemicolon,
       {"1001", "4512291.449", "5412345.123"}},
      {"empty fields", ";;x;", kSemicolon, {"", "", "x", ""}},
      {"empty line", "", kSemicolon, {""}},
      {"quotes go", "\"P 17\";\"4512291.449\"", kSemicolon, {"P 17", "4512291.449"}},
      {"separator inside quotes", "\"a;b\";c", kSemicolon, {"a;b", "c"}},
      {"doubled quote", "\"say \"\"hi\"\"\";x", kSemicolon, {"say \"hi\"", "x"}},
      {"quotes only", "\"\";\"\"\"\"", kSemicolon, {"", "\""}},
      {"blanks inside quotes stay", "  \" P \"  ;x", kSemicolon, {" P ", "x"}},
      {"text after the closing quote", "\"ab\"cd ;x", kSemicolon, {"abcd", "x"}},
      {"quote inside a field is text", "a\"b;c", kSemicolon, {"a\"b", "c"}},
      {"unclosed quote runs to the end", "\"a;b", kSemicolon, {"a;b"}},
      {"comma", "1001,\"4512291,449\",5412345.1", kComma, {"1001", "4512291,449", "5412345.1"}},
      {"tab", "1001\t 4512291.449 \t\t5412345.1", kTab, {"1001", "4512291.449", "", "5412345.1"}},
      {"blank runs",
       "   1001   4512291.449\t \t5412345.1  ",
       kBlanks,
       {"1001", "4512291.449", "5412345.1"}},
      {"blank runs, quoted", "\"P 17\"  \"a  b\" c", kBlanks, {"P 17", "a  b", "c"}},
      {"blank runs, empty line", "   ", kBlanks, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(FieldsOf(c.line, c.separator), c.fields);
  }
}

TEST(FieldSplitter, ALongLineThenAShortOneLeavesNoFieldBehind) {
  FieldSplitter splitter(kSemicolon);
  // The splitter is used again from line to line. Five fields come first, so that three old ones
  // would remain behind x and y if the second call did not start afresh.
  splitter.Split("a;b;c;d;e");
  const auto fields = splitter.Split("x;y");
  EXPECT_EQ(Fields(fields.begin(), fields.end()), (Fields{"x", "y"}));
}

TEST(DelimitedReader, TakesTheNamedFieldsAndLeavesMissingOnesEmpty) {
  struct Case {
    const char* label;
    const char* line;
    DelimitedLayout layout;
    const char* pointNumber;
    const char* easting;
    const char* northing;
    const char* height;
  };
  // Field numbers count from 1 and stand in the order point number, easting, northing, height; 0
  // means that the file has no such field. With {4, 3, 2, 0} the point number is P1 from field 4
  // and the height stays empty. A number beyond the end of a short line also gives an empty text.
  // Blanks that the quotes kept are taken off the ends of a point number here, but a tab is not.
  const Case cases[] = {
      {"in order",
       "1001;4512291.4;5412345.1;345.1",
       {kSemicolon, {1, 2, 3, 4}},
       "1001",
       "4512291.4",
       "5412345.1",
       "345.1"},
      {"any order, no height",
       "x;5412345.1;4512291.4;P1",
       {kSemicolon, {4, 3, 2, 0}},
       "P1",
       "4512291.4",
       "5412345.1",
       ""},
      {"a short line", "1001;4512291.4", {kSemicolon, {1, 2, 3, 4}}, "1001", "4512291.4", "", ""},
      {"an empty line", "", {kSemicolon, {1, 2, 3, 4}}, "", "", "", ""},
      {"a quoted point number keeps no blanks at its ends",
       "\"  P 17 \";1;2",
       {kSemicolon, {1, 2, 3, 0}},
       "P 17",
       "1",
       "2",
       ""},
      {"a tab at the end of a point number stays",
       "\"P1\t\";1;2",
       {kSemicolon, {1, 2, 3, 0}},
       "P1\t",
       "1",
       "2",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DelimitedReader reader(c.layout);
    FieldTexts texts;
    reader.Read(c.line, texts);
    // All four texts are compared in every case, so a field that should be empty is checked as
    // well as those that are filled.
    EXPECT_EQ(texts.pointNumber, c.pointNumber);
    EXPECT_EQ(texts.easting, c.easting);
    EXPECT_EQ(texts.northing, c.northing);
    EXPECT_EQ(texts.height, c.height);
  }
}

}  // namespace
}  // namespace kk
