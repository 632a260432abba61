// Cutting fields out of a line and turning a line into a point.

#include "convert/point_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/record_reference.h"
#include "support/stop_number.h"

namespace kk {
namespace {

using test::ExtractPointRecord;
using test::PointRecord;
using test::StopNumberOf;

// The ends of the 16-bit range, used to push last - first + 1 past what 16 bits can hold.
constexpr std::int16_t kMin = -32768;
constexpr std::int16_t kMax = 32767;

TEST(ExtractField, ColumnRangesTable) {
  struct Case {
    std::int16_t first;
    std::int16_t last;
    const char* field;  // nullptr: the run stops with error 5
  };
  // {1, kMax} does not wrap: its length of 32767 is just cut to the 8 characters present. Length 0
  // gives empty text while -1 stops the run, so {3, 2} and {3, 1} mark the two sides of that
  // border.
  const Case cases[] = {
      {2, 4, "BCD"},         {1, 8, "ABCDEFGH"},
      {6, 12, "FGH"},                               // cut at the end of the line
      {8, 8, "H"},           {9, 12, ""},           // starts just beyond the line
      {200, 300, ""},        {3, 2, ""},            // length 0
      {1, kMax, "ABCDEFGH"}, {2, kMin, "BCDEFGH"},  // -32768 - 2 + 1 wraps to 32767
      {3, 1, nullptr},                              // length -1
      {1, kMin, nullptr},                           // length -32768
      {0, 5, nullptr},       {-1, 5, nullptr},
      {kMin, kMax, nullptr},  // the length wraps to 0, but first < 1
  };
  const std::string line = "ABCDEFGH";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << ".." << c.last);
    std::string_view field;
    // A stop leaves the lambda before field is assigned, so for the stopped rows only the stop
    // number is compared. 0 stands for a call that ran through.
    const int stop = StopNumberOf([&] { field = ExtractField(line, {c.first, c.last}); });
    if (c.field == nullptr) {
      EXPECT_EQ(stop, err::kIllegalFunctionCall);
    } else {
      EXPECT_EQ(stop, 0);
      EXPECT_EQ(field, c.field);
    }
  }
}

// The layout of lines like "  P1000001   4512345.678  5412345.670   123.456".
const FieldLayout kLayout{{1, 10}, {11, 24}, {25, 37}, {38, 47}};

TEST(ExtractPointRecord, LinesTable) {
  struct Case {
    const char* label;
    std::string line;
    FieldLayout layout;
    std::string pointNumber;
    double easting;
    double northing;
    double height;
  };
  // Height is expected only where last - first, taken in 16 bits, is above 0. For {8, kMin} it is
  // -32776, which wraps to 32760, so the text from column 8 on is read and gives 9. For {kMin,
  // kMax} it is 65535, which wraps to -1, so the height stays 0 and its first column below 1 stops
  // nothing. In the last row the height text is "5 7" and gives 5, as the number ends at the
  // blank.
  const Case cases[] = {
      {"a full line", "  P1000001   4512345.678  5412345.670   123.456", kLayout, "P1000001",
       4512345.678, 5412345.670, 123.456},
      {"inner blanks stay, outer go",
       "  P 17    1.5 2.5 3.5",
       {{1, 8}, {9, 13}, {14, 17}, {18, 21}},
       "P 17",
       1.5,
       2.5,
       3.5},
      {"tabs at the ends stay", "\tp1\t 7", {{1, 4}, {5, 6}, {5, 6}, {0, 0}}, "\tp1\t", 7, 7, 0},
      {"blank point number gives empty text",
       "      12",
       {{1, 6}, {7, 8}, {7, 8}, {0, 0}},
       "",
       12,
       12,
       0},
      {"line ends inside the easting", "P1   4512", kLayout, "P1   4512", 0, 0, 0},
      {"partial field uses the characters present", "P1        4512", kLayout, "P1", 4512, 0, 0},
      {"empty line", "", kLayout, "", 0, 0, 0},
      {"column headings", "  PNR      RECHTS       HOCH         HOEHE", kLayout, "PNR", 0, 0, 0},
      {"one-column height is not read",
       "P1 1 2 9",
       {{1, 2}, {3, 4}, {5, 6}, {8, 8}},
       "P1",
       1,
       2,
       0},
      {"reversed height is not read", "P1 1 2 9", {{1, 2}, {3, 4}, {5, 6}, {8, 7}}, "P1", 1, 2, 0},
      {"height 0..0 is no error", "P1 1 2 9", {{1, 2}, {3, 4}, {5, 6}, {0, 0}}, "P1", 1, 2, 0},
      {"height whose difference wraps to positive",
       "P1 1 2 9",
       {{1, 2}, {3, 4}, {5, 6}, {8, kMin}},
       "P1",
       1,
       2,
       9},
      {"height whose difference wraps to negative",
       "P1 1 2 9",
       {{1, 2}, {3, 4}, {5, 6}, {kMin, kMax}},
       "P1",
       1,
       2,
       0},
      {"overlapping fields in any order",
       "12.5 7",
       {{3, 6}, {1, 4}, {1, 4}, {4, 6}},
       ".5 7",
       12.5,
       12.5,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const PointRecord record = ExtractPointRecord(c.line, c.layout);
    EXPECT_EQ(record.pointNumber, c.pointNumber);
    // There is no tolerance here: the text "4512345.678" must give the very double that the same
    // literal gives in the table.
    EXPECT_EQ(record.easting, c.easting);
    EXPECT_EQ(record.northing, c.northing);
    EXPECT_EQ(record.height, c.height);
  }
}

TEST(ExtractPointRecord, BoundBelowOneStopsTheRun) {
  // Each layout spoils the first column of a different field. As a height, {0, 5} does stop,
  // unlike {0, 0} in the table above, because its difference of 5 is positive and the field is
  // really cut.
  const FieldLayout layouts[] = {
      {{0, 10}, {11, 23}, {24, 36}, {37, 46}},
      {{1, 10}, {0, 23}, {24, 36}, {37, 46}},
      {{1, 10}, {11, 23}, {-5, 36}, {37, 46}},
      {{1, 10}, {11, 23}, {24, 36}, {0, 5}},
  };
  for (const FieldLayout& layout : layouts) {
    EXPECT_EQ(StopNumberOf([&] { ExtractPointRecord("P1 1 2 3", layout); }),
              err::kIllegalFunctionCall);
  }
}

// The cuts made once for a layout give each line the texts, and the stop,
// that cutting field by field gives.
TEST(FieldCuts, AgreeWithCuttingFieldByField) {
  // A range can mean different things by field: {3, 1} has length -1 and stops as a coordinate,
  // but as a height its difference of -2 means that there is no height to read.
  const ColumnRange ranges[] = {{1, 10},   {2, 4},    {6, 12}, {9, 12}, {200, 300},   {3, 2},
                                {1, kMax}, {2, kMin}, {3, 1},  {0, 5},  {kMin, kMax}, {4, 5}};
  const std::string lines[] = {"", "  P1  ", "  P1000001   4512345.678  5412345.670   123.456",
                               "ABCDEFGH"};
  for (const ColumnRange& varied : ranges) {
    for (int field = 0; field < 4; ++field) {
      // A fresh copy each round keeps the other three fields at kLayout, so a mismatch points at
      // the varied one.
      FieldLayout layout = kLayout;
      ColumnRange* const targets[] = {&layout.pointNumber, &layout.easting, &layout.northing,
                                      &layout.height};
      *targets[field] = varied;
      // Built outside StopNumberOf, so a bad range must pass here and stop only in Cut. The same
      // cuts then serve all the lines, the empty one included.
      const FieldCuts cuts(layout);
      for (const std::string& line : lines) {
        SCOPED_TRACE(::testing::Message() << "field " << field << " " << varied.first << ".."
                                          << varied.last << " line \"" << line << '"');
        FieldTexts expected;
        const int expectedStop = StopNumberOf([&] {
          expected.pointNumber = ExtractPointNumber(line, layout.pointNumber);
          expected.easting = ExtractField(line, layout.easting);
          expected.northing = ExtractField(line, layout.northing);
          // Without this condition a height of {3, 1} would stop in ExtractField. When it is
          // skipped, expected.height keeps its initial value, which Cut has to match.
          if (HasHeight(layout)) expected.height = ExtractField(line, layout.height);
        });
        FieldTexts texts;
        EXPECT_EQ(StopNumberOf([&] { texts = cuts.Cut(line); }), expectedStop);
        // After a stop expected may be half filled, so its texts are not compared.
        if (expectedStop != 0) continue;
        EXPECT_EQ(texts.pointNumber, expected.pointNumber);
        EXPECT_EQ(texts.easting, expected.easting);
        EXPECT_EQ(texts.northing, expected.northing);
        EXPECT_EQ(texts.height, expected.height);
      }
    }
  }
}

}  // namespace
}  // namespace kk
