/*
 * Checks the text lines made from a point in the formats KOR and ASC, down to the single byte.
 * Fixed records pin the column layout, the cutting of long point numbers, numbers too wide for
 * their field and empty values. A long random run then takes the direct way from input line to
 * output line and compares it with extracting the record first and formatting it afterwards.
 */
#include "convert/record_format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/record_reference.h"
#include "support/stop_number.h"

namespace kk {
namespace {

using test::FormatRecordLine;
using test::PointRecord;

const PointRecord kSurveyed{"1001", 4512345.678, 5412345.67, 123.4};
// -0.0004 tells the formats apart: three decimals in KOR round it to -0.000 with the sign kept,
// while four in ASC still show it.
const PointRecord kSmall{"P17", -52.5, 0, -0.0004};

TEST(RecordLine, KorLines) {
  EXPECT_EQ(FormatRecordLine(kSurveyed, OutputFormat::KOR),
            "        1001       4512345.678    5412345.670    123.400");
  EXPECT_EQ(FormatRecordLine(kSmall, OutputFormat::KOR),
            "         P17           -52.500          0.000     -0.000");
}

TEST(RecordLine, AscLines) {
  EXPECT_EQ(FormatRecordLine(kSurveyed, OutputFormat::ASC),
            "1001        4512345.67805412345.6700    123.4000");
  EXPECT_EQ(FormatRecordLine(kSmall, OutputFormat::ASC),
            "P17             -52.5000      0.0000     -0.0004");
}

TEST(RecordLine, LongPointNumbersAreCutAndOverflowMovesTheFields) {
  const PointRecord longNumber{"ABCDEFGHIJKLMNO", 4512345.678, 5412345.67, 123.4};
  // KOR keeps the last 12 of the 15 characters, ASC the first 12.
  EXPECT_EQ(FormatRecordLine(longNumber, OutputFormat::KOR).substr(0, 15), "DEFGHIJKLMNO   ");
  EXPECT_EQ(FormatRecordLine(longNumber, OutputFormat::ASC).substr(0, 12), "ABCDEFGHIJKL");

  const PointRecord overflowing{"ABCDEFGHIJKLMNO", 12345678.9, 5412345.67, 0};
  const std::string asc = FormatRecordLine(overflowing, OutputFormat::ASC);
  // 12345678.9000 needs 13 characters in a field of 12. With the % in front it takes 14, so the
  // later fields move right by two and the line grows from 48 to 50.
  EXPECT_EQ(asc, "ABCDEFGHIJKL%12345678.90005412345.6700      0.0000");
  EXPECT_EQ(asc.size(), 50u);
}

TEST(RecordLine, EmptyPointNumberAndBytesKeptAsTheyAre) {
  const PointRecord empty{"", 0, 0, 0};
  EXPECT_EQ(FormatRecordLine(empty, OutputFormat::KOR).substr(0, 15), std::string(15, ' '));
  EXPECT_EQ(FormatRecordLine(empty, OutputFormat::ASC).substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(FormatRecordLine(empty, OutputFormat::KOR).size(), 56u);
  EXPECT_EQ(FormatRecordLine(empty, OutputFormat::ASC).size(), 48u);

  // Exactly 12 bytes, with a tab and a code page 437 umlaut, stay whole.
  const PointRecord twelve{"\tH\x94he 123456", 1, 2, 3};
  EXPECT_EQ(FormatRecordLine(twelve, OutputFormat::KOR).substr(0, 12), twelve.pointNumber);
  EXPECT_EQ(FormatRecordLine(twelve, OutputFormat::ASC).substr(0, 12), twelve.pointNumber);
}

// A line straight to its record line against the two steps it stands for:
// the same line, or the same stop, for random lines and layouts.
TEST(PointLine, AgreesWithRecordThenLine) {
  std::mt19937_64 random(4711);
  const char kBytes[] = "0123456789 .-+eE&H\t";
  for (int i = 0; i < 200'000; ++i) {
    std::string line;
    const auto length = random() % 60;
    for (std::size_t at = 0; at < length; ++at) {
      // About a third of the characters come from kBytes and the rest are digits. The - 1 keeps
      // the closing null of kBytes out of the draw.
      line += random() % 3 == 0 ? kBytes[random() % (sizeof kBytes - 1)]
                                : static_cast<char>('0' + random() % 10);
    }
    auto bound = [&random] {
      // Gives -4 to 59, so columns below 1, reversed ranges and ranges beyond the line all turn
      // up. The cast to int comes before the subtraction because random() is unsigned.
      return static_cast<std::int16_t>(static_cast<int>(random() % 64) - 4);
    };
    // Braced lists are evaluated from left to right, so the fixed seed gives the same layouts on
    // each run.
    const FieldLayout layout{
        {bound(), bound()}, {bound(), bound()}, {bound(), bound()}, {bound(), bound()}};
    for (const OutputFormat format : {OutputFormat::KOR, OutputFormat::ASC}) {
      std::string twoSteps = "old";
      std::string direct = "old";
      const int twoStepsStop = test::StopNumberOf(
          [&] { twoSteps = FormatRecordLine(test::ExtractPointRecord(line, layout), format); });
      const int directStop =
          test::StopNumberOf([&] { direct = test::PointLine(line, layout, format); });
      ASSERT_EQ(directStop, twoStepsStop) << line;
      if (directStop == 0) {
        ASSERT_EQ(direct, twoSteps) << line;
      }
    }
  }
}

}  // namespace
}  // namespace kk
