// GSI blocks read into the point's four texts: both word lengths, the metre
// units, names, blocks that name no point, and the words that stop a run.

#include "convert/gsi_block.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/reader_stop.h"
#include "numbers/parse_number.h"

namespace kk {
namespace {

// One GSI-8 word with its blank: index, information, sign, data.
std::string Word8(std::string_view index, std::string_view info, char sign, std::string_view data) {
  // With eight characters of data the word has 2 + 4 + 1 + 8 + 1 = 16 characters, so a second word
  // starts at column 17. The length of the data is not checked, which lets a case build a faulty
  // word.
  return std::string(index) + std::string(info) + sign + std::string(data) + " ";
}

// Sixteen characters of data make 24 with the blank. The asterisk that opens a GSI-16 block
// belongs to the block and not to a word, so the caller puts it in front.
std::string Word16(std::string_view index, std::string_view info, char sign,
                   std::string_view data) {
  return std::string(index) + std::string(info) + sign + std::string(data) + " ";
}

// point is what Read should return. The texts are expected in either case: a station block returns
// false and still gives its name.
struct PointCase {
  const char* label;
  std::string block;
  bool point;
  const char* pointNumber;
  const char* easting;
  const char* northing;
  const char* height;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.label; }

// Has nothing of its own to set up; it ties the parameter type to the test, and each case builds
// its own reader.
class GsiPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(GsiPoints, GivesTheTextsOfTheExactValues) {
  const PointCase& c = GetParam();
  GsiBlockReader reader;
  FieldTexts texts;
  EXPECT_EQ(reader.Read(c.block, texts), c.point);
  EXPECT_EQ(texts.pointNumber, c.pointNumber);
  EXPECT_EQ(texts.easting, c.easting);
  EXPECT_EQ(texts.northing, c.northing);
  EXPECT_EQ(texts.height, c.height);
}

// Fills columns 1 to 16, so the word put after it starts at column 17; the fault columns further
// down rely on this.
const std::string kName8 = Word8("11", "0001", '+', "00000H66");
const std::string kStation = "84..10+00000000 85..10+00000000 86..10+00000000 ";

// The last character of the information sets the decimals: 0 gives three, 6 four and 8 five, so
// 00515836 in unit 6 is 0051.5836. The point is put into the digits as they stand, and coordinates
// keep their leading zeros. Names lose theirs, except that a name of zeros only keeps one. The
// last word may lack its blank. A block is a point once it has both easting and northing, with or
// without a name or a height.
INSTANTIATE_TEST_SUITE_P(
    Blocks, GsiPoints,
    ::testing::Values(
        PointCase{"gsi8 millimetres",
                  "110001+00000H66 81..00+00515836 82..00+05412345 83..00+00012345 ", true, "H66",
                  "00515.836", "05412.345", "00012.345"},
        PointCase{"gsi8 negative, tenths and hundredths of a millimetre",
                  kName8 + Word8("81", "..06", '-', "00515836") +
                      Word8("82", "..08", '+', "05412345") + Word8("83", "..00", '-', "00000005"),
                  true, "H66", "-0051.5836", "054.12345", "-00000.005"},
        PointCase{"gsi8 without the last blank, other words passed over",
                  "110012+00001001 21.324+18212340 51..1.+0000+000 81..00+00515836 "
                  "82..00+05412345 87..10+00001600",
                  true, "1001", "00515.836", "05412.345", ""},
        PointCase{"gsi16",
                  "*110001+000000000000P100 81..00+0000000004512291 82..06-0000000054123456 "
                  "83..08+0000000000034512 ",
                  true, "P100", "0000000004512.291", "-000000005412.3456", "00000000000.34512"},
        PointCase{"gsi16 without height",
                  "*" + Word16("11", "0002", '+', "0000000000000017") +
                      Word16("81", "..00", '+', "0000000000001000") +
                      Word16("82", "..00", '+', "0000000000002000"),
                  true, "17", "0000000000001.000", "0000000000002.000", ""},
        PointCase{"a name of zeros only is 0",
                  Word8("11", "0003", '+', "00000000") + Word8("81", "..00", '+', "00001000") +
                      Word8("82", "..00", '+', "00002000"),
                  true, "0", "00001.000", "00002.000", ""},
        PointCase{"a name with zeros inside keeps them",
                  Word8("11", "0003", '+', "000A0B00") + Word8("81", "..00", '+', "00001000") +
                      Word8("82", "..00", '+', "00002000"),
                  true, "A0B00", "00001.000", "00002.000", ""},
        PointCase{"a name padded with blanks keeps none at its ends",
                  Word8("11", "0003", '+', "  00H 6 ") + Word8("81", "..00", '+', "00001000") +
                      Word8("82", "..00", '+', "00002000"),
                  true, "H 6", "00001.000", "00002.000", ""},
        PointCase{"a name of blanks is empty",
                  Word8("11", "0003", '+', "        ") + Word8("81", "..00", '+', "00001000") +
                      Word8("82", "..00", '+', "00002000"),
                  true, "", "00001.000", "00002.000", ""},
        PointCase{"no name",
                  Word8("81", "..00", '+', "00001000") + Word8("82", "..00", '+', "00002000"), true,
                  "", "00001.000", "00002.000", ""},
        PointCase{"a station block names no point", kName8 + kStation, false, "H66", "", "", ""},
        PointCase{"without the northing", kName8 + Word8("81", "..00", '+', "00001000"), false,
                  "H66", "00001.000", "", ""},
        PointCase{"an empty line", "", false, "", "", "", ""},
        PointCase{"blanks only", "      ", false, "", "", "", ""}),
    [](const auto& info) {
      // GoogleTest allows no blanks or punctuation in the names of parameterised tests, so "gsi8
      // millimetres" becomes gsi8millimetres. Two labels have to differ in their letters or
      // digits, or their names would collide.
      std::string name;
      for (const char c : std::string_view(info.param.label)) {
        // The cast is needed because isalnum is undefined for a negative value, which a plain char
        // can hold.
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

TEST(GsiBlockReader, ValuesAreExactWhereTheirNumbersAre) {
  // Read by the number rule, the texts are the value the data and unit mean.
  struct Case {
    char unit;
    const char* data;
    double value;
  };
  // The same digits move by one place per unit step: 515.836, 51.5836, 5.15836. The results are
  // compared for equality, not nearness, so reading the text has to give the very double that the
  // literal gives.
  const Case cases[] = {{'0', "00515836", 515.836},
                        {'6', "00515836", 51.5836},
                        {'8', "00515836", 5.15836},
                        {'0', "99999999", 99999.999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    GsiBlockReader reader;
    FieldTexts texts;
    // The same data goes in as a positive easting and a negative northing, which tests the sign
    // and supplies both coordinates a point needs.
    ASSERT_TRUE(reader.Read(Word8("81", std::string("..0") + c.unit, '+', c.data) +
                                Word8("82", std::string("..0") + c.unit, '-', c.data),
                            texts));
    EXPECT_EQ(ParseNumber(texts.easting), c.value);
    EXPECT_EQ(ParseNumber(texts.northing), -c.value);
  }
}

TEST(GsiBlockReader, RefusesWhatItCannotReadAndSaysWhere) {
  struct Case {
    const char* label;
    std::string block;
    ReaderFault fault;
    std::size_t column;
    char unit;
  };
  const std::string e = Word8("81", "..00", '+', "00001000");
  // The column is where the refused word starts, counted from 1, not where the faulty character
  // stands: 17 after a GSI-8 word, 26 after the asterisk and a GSI-16 word. The unit is a blank
  // for a word cut short and otherwise the character found in the unit's place, even if the fault
  // lies in the data. Words that are passed over, such as 21, must still have their full length.
  const Case cases[] = {
      {"a word cut short at the line end", kName8 + "81..00+0051583", ReaderFault::WordCutShort, 17,
       ' '},
      {"a word without its blank", kName8 + "81..00+005158361 ", ReaderFault::WordCutShort, 17,
       ' '},
      {"a gsi16 word cut short", "*110001+000000000000P100 81..00+00000000045",
       ReaderFault::WordCutShort, 26, ' '},
      {"a skipped word cut short", kName8 + "21.324+1821", ReaderFault::WordCutShort, 17, ' '},
      {"a letter in the data", kName8 + Word8("82", "..00", '+', "0051583x"),
       ReaderFault::NotADigit, 17, '0'},
      {"a blank in the data", e + Word8("83", "..00", '+', "0051 836"), ReaderFault::NotADigit, 17,
       '0'},
      {"no sign", e + Word8("82", "..00", '0', "00515836"), ReaderFault::NotADigit, 17, '0'},
      {"feet", e + Word8("82", "..01", '+', "00515836"), ReaderFault::UnitInFeet, 17, '1'},
      {"tenths of a thousandth of a foot", Word8("81", "..07", '+', "00515836"),
       ReaderFault::UnitInFeet, 1, '7'},
      {"an angle's unit", Word8("81", "..02", '+', "00515836"), ReaderFault::UnknownUnit, 1, '2'},
      {"no unit", Word8("81", "....", '+', "00515836"), ReaderFault::UnknownUnit, 1, '.'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GsiBlockReader reader;
    FieldTexts texts;
    try {
      reader.Read(c.block, texts);
      // Reached only when Read accepts the block; without it such a case would pass unnoticed.
      ADD_FAILURE() << "read";
    } catch (const ReaderStop& stop) {
      EXPECT_EQ(stop.Fault(), c.fault);
      EXPECT_EQ(stop.Column(), c.column);
      EXPECT_EQ(stop.Unit(), c.unit);
      // The four faults share two error numbers: both unit faults give kUnitRefused, while a cut
      // word and a bad digit give kUnreadableWord.
      EXPECT_EQ(stop.ErrorNumber(),
                c.fault == ReaderFault::UnitInFeet || c.fault == ReaderFault::UnknownUnit
                    ? err::kUnitRefused
                    : err::kUnreadableWord);
    }
  }
}

TEST(HasGsiShape, TellsBlocksFromOtherLines) {
  struct Case {
    std::string line;
    bool gsi;
  };
  // The shape says less than Read does. A word in feet has it, although Read refuses that unit,
  // and so does a block of codes that gives no point. A letter may stand in the data of word 41
  // but not in that of word 81. Empty and blank lines have no GSI shape, while Read takes them
  // without a stop.
  const Case cases[] = {
      {"110001+00000H66 81..00+00515836 82..00+05412345 83..00+00012345 ", true},
      {"*110001+000000000000P100 81..00+0000000004512291 ", true},
      {"410002+0000000A 42....+00000000 ", true},    // codes only
      {Word8("81", "..01", '+', "00515836"), true},  // feet still have the shape
      {"1001      4512345.678   5412345.678      123.456", false},
      {"1001;4512291,449;5412345,123;345,12", false},
      {Word8("81", "..00", '+', "0051583x"), false},
      {"", false},
      {"   ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(HasGsiShape(c.line), c.gsi);
  }
}

}  // namespace
}  // namespace kk
