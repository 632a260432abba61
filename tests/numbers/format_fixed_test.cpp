#include "numbers/format_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "support/fixed_text.h"

namespace kk {
namespace {

using test::FormatFixed;

// One value in the three patterns of the record formats.
struct PatternRow {
  double value;
  // Padded with blanks on the left to the pattern's width, here 11 + 1 + 3 = 15 characters. A
  // value that does not fit gets a leading % and may run longer.
  std::string kor;     // "###########.###"
  std::string height;  // "#######.###"
  std::string asc;     // "#######.####"
};

void ExpectRow(const PatternRow& row) {
  EXPECT_EQ(FormatFixed(row.value, kKorCoordinatePattern), row.kor) << row.value;
  EXPECT_EQ(FormatFixed(row.value, kKorHeightPattern), row.height) << row.value;
  EXPECT_EQ(FormatFixed(row.value, kAscValuePattern), row.asc) << row.value;
}

TEST(FormatFixed, ExampleValuesInAllThreePatterns) {
  // Rounding can decide whether a value fits: 9999999.9996 becomes 10000000.000 with three
  // decimals, eight integer digits for seven places, so the height text gets the %, while four
  // decimals leave it as it is. A negative value that rounds to zero keeps its minus (-0.0004
  // gives -0.000), but -0.0 prints without one.
  const PatternRow rows[] = {
      {1234.5, "       1234.500", "   1234.500", "   1234.5000"},
      {4512345.678, "    4512345.678", "4512345.678", "4512345.6780"},
      {0.0, "          0.000", "      0.000", "      0.0000"},
      {-0.0, "          0.000", "      0.000", "      0.0000"},
      {0.5, "          0.500", "      0.500", "      0.5000"},
      {-0.5, "         -0.500", "     -0.500", "     -0.5000"},
      {-0.0004, "         -0.000", "     -0.000", "     -0.0004"},
      {0.0005, "          0.001", "      0.001", "      0.0005"},
      {100.0505, "        100.051", "    100.051", "    100.0505"},
      {2.675, "          2.675", "      2.675", "      2.6750"},
      {123456789.0125, "  123456789.013", "%123456789.013", "%123456789.0125"},
      {9999999.9996, "   10000000.000", "%10000000.000", "9999999.9996"},
      {-999999.9996, "   -1000000.000", "%-1000000.000", "-999999.9996"},
      {-1234567.5, "   -1234567.500", "%-1234567.500", "%-1234567.5000"},
      {12345678.9, "   12345678.900", "%12345678.900", "%12345678.9000"},
      {99999999999.9996, "%100000000000.000", "%100000000000.000", "%99999999999.9996"},
      {1e15, "%1000000000000000.000", "%1000000000000000.000", "%1000000.0000E+09"},
      {1.5e17, "%15000000000.000E+07", "%1500000.000E+11", "%1500000.0000E+11"},
      {-1.5e17, "%-1500000000.000E+08", "%-150000.000E+12", "%-150000.0000E+12"},
  };
  for (const auto& row : rows) ExpectRow(row);
}

TEST(FormatFixed, SignsThresholdsAndCarries) {
  const PatternRow rows[] = {
      // The minus sign takes an integer position.
      {-999999.4, "    -999999.400", "-999999.400", "-999999.4000"},
      {-1000000, "   -1000000.000", "%-1000000.000", "%-1000000.0000"},
      {9999999.999, "    9999999.999", "9999999.999", "9999999.9990"},
      {10000000, "   10000000.000", "%10000000.000", "%10000000.0000"},
      {99999999999.999, "99999999999.999", "%99999999999.999", "%99999999999.9990"},
      {-9999999999.999, "-9999999999.999", "%-9999999999.999", "%-9999999999.9990"},
      {-10000000000.0, "%-10000000000.000", "%-10000000000.000", "%-10000000000.0000"},
      // A carry out of the first digit below one.
      {0.9996, "          1.000", "      1.000", "      0.9996"},
      {-0.99996, "         -1.000", "     -1.000", "     -1.0000"},
      {0.00005, "          0.000", "      0.000", "      0.0001"},
      {1e-300, "          0.000", "      0.000", "      0.0000"},
      {-5e-324, "         -0.000", "     -0.000", "     -0.0000"},
      // The exponential form begins at 10^16 (three decimals) and 10^15 (four).
      {9999999999999998.0, "%9999999999999998.000", "%9999999999999998.000", "%1000000.0000E+10"},
      {1e16, "%10000000000.000E+06", "%1000000.000E+10", "%1000000.0000E+10"},
      {-1e16, "%-1000000000.000E+07", "%-100000.000E+11", "%-100000.0000E+11"},
      // A carry in the exponential form raises the shown exponent, and three
      // exponent digits widen the field.
      {9.999999999999999e19, "%10000000000.000E+10", "%1000000.000E+14", "%1000000.0000E+14"},
      {1e300, "%10000000000.000E+290", "%1000000.000E+294", "%1000000.0000E+294"},
      {-1.7976931348623157e308, "%-1797693134.862E+299", "%-179769.313E+303", "%-179769.3135E+303"},
      // Exponential forms round half up at their last digit, as the fixed
      // form does: a 5 after the kept digits carries in each pattern, a 4 or
      // a 0 does not, and a carry through nines raises the exponent, to
      // three digits from 99 on.
      {12345678901234500.0, "%12345678901.235E+06", "%1234567.890E+10", "%1234567.8901E+10"},
      {12345678905000000.0, "%12345678905.000E+06", "%1234567.891E+10", "%1234567.8905E+10"},
      {12345678901500000.0, "%12345678901.500E+06", "%1234567.890E+10", "%1234567.8902E+10"},
      {-12345678901235000.0, "%-1234567890.124E+07", "%-123456.789E+11", "%-123456.7890E+11"},
      {12345678901234567890.0, "%12345678901.235E+09", "%1234567.890E+13", "%1234567.8901E+13"},
      {99999999999999968.0, "%10000000000.000E+07", "%1000000.000E+11", "%1000000.0000E+11"},
      {9.99999999999e105, "%99999999999.900E+95", "%1000000.000E+100", "%1000000.0000E+100"},
  };
  for (const auto& row : rows) ExpectRow(row);
}

TEST(FormatFixed, ValuesThatAreNotFiniteAreMarkedAndRightAligned) {
  const double infinity = std::numeric_limits<double>::infinity();
  // The % stands in front of the full field width, so these texts have 16, 12 and 13 characters,
  // one more than a value that fits.
  const PatternRow rows[] = {
      {infinity, "%            INF", "%        INF", "%         INF"},
      {-infinity, "%           -INF", "%       -INF", "%        -INF"},
      {std::nan(""), "%            NAN", "%        NAN", "%         NAN"},
  };
  for (const auto& row : rows) ExpectRow(row);
}

// The formatter may use its whole room as scratch, but nothing beyond it.
TEST(WriteFixed, KeepsToItsRoom) {
  const double values[] = {0.0, -1.5, 4512345.678, -99999999999.9996, 1e300, 123456789012345.6};
  const NumberPattern patterns[] = {
      kKorCoordinatePattern, kKorHeightPattern, kAscValuePattern, {2, 1}, {2, 16}, {17, 1}};
  for (const double value : values) {
    for (const NumberPattern pattern : patterns) {
      char room[kMaxFixedLength + 8];
      std::memset(room, '#', sizeof room);
      const char* const end = WriteFixed(room, value, pattern);
      ASSERT_LE(end, room + kMaxFixedLength);
      EXPECT_EQ(std::string(room + kMaxFixedLength, 8), "########") << value;
    }
  }
}

}  // namespace
}  // namespace kk
