// The reader the ruler suggests for a file, from its first lines.

#include "batch/reader_suggestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kk {
namespace {

// Each case hands its lines to SuggestedReader and compares the whole returned option text, so the
// order of the options and the spacing between them count as much as the values.
TEST(SuggestedReader, NamesTheReaderThatFits) {
  struct Case {
    const char* label;
    std::vector<std::string> lines;
    // Empty where no reader fits, as for lines without a single number and for a file without
    // lines.
    const char* suggestion;
  };
  // Fixed columns take the blanks before a number into its range: in "1001   4512345.678
  // 5412345.678" the numbers fill 8-18 and 21-31, which gives 8-18 and 19-31. Blank runs are
  // suggested where no cut suits both lines: column 30 starts the height in the first line but
  // lies inside the northing of the second. The code field MP or GR has no digit and is passed
  // over, hence fields 1,3,4.
  const Case cases[] = {
      {"gsi-8",
       {"110001+00000H66 81..00+00515836 82..00+05412345 83..00+00012345 ",
        "110002+00000H67 81..00+00515837 82..00+05412346 ", ""},
       "--gsi"},
      {"gsi-16",
       {"*110001+000000000000P100 81..00+0000000004512291 82..00+0000000004512291 "},
       "--gsi"},
      {"semicolons with decimal commas and a header",
       {"Punkt;Rechtswert;Hochwert;Hoehe", "1001;4512291,449;5412345,123;345,12",
        "1002;4512292,449;5412346,123;"},
       "--separator ; --fields 1,2,3,4 --decimal-comma"},
      {"tabs, a code field",
       {"1001\tMP\t4512291.449\t5412345.123", "1002\tGR\t1.5\t2.5"},
       "--separator tab --fields 1,3,4"},
      {"bars", {"1001|4512291.449|5412345.123|345.12"}, "--separator | --fields 1,2,3,4"},
      {"commas, quoted",
       {"\"P 1\",\"4512291.449\",5412345.123,345.12"},
       "--separator , --fields 1,2,3,4"},
      {"fixed columns",
       {"PktNr  Rechtswert   Hochwert", "1001   4512345.678  5412345.678"},
       "--columns 1-7,8-18,19-31"},
      {"fixed columns with decimal commas",
       {"1001   4512345,678  5412345,678  12,5"},
       "--columns 1-7,8-18,19-31,32-37 --decimal-comma"},
      {"runs of blanks that share no columns",
       {"1001 4512345.678 5412345.678 1.5", "1002  4512346.678   5412346.678 2.5"},
       "--separator blank --fields 1,2,3,4"},
      {"a byte order mark before gsi",
       {"\xEF\xBB\xBF"
        "110001+00001001 81..00+04512345 "},
       "--gsi"},
      {"a byte order mark before semicolons",
       {"\xEF\xBB\xBF"
        "1001;4512291.449;5412345.123"},
       "--separator ; --fields 1,2,3"},
      {"nothing fits", {"PktNr Rechtswert", "END"}, ""},
      {"an empty file", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(SuggestedReader(c.lines), c.suggestion);
  }
}

}  // namespace
}  // namespace kk
