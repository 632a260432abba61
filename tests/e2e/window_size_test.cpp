// The real program in a window smaller than its screen: it asks the terminal
// once for 80 x 25 and gives the old size back, and nothing typed while the
// notice shows is taken as an answer once the window is large enough.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::PtySession;
using test::TempFolder;
using namespace std::chrono_literals;

constexpr std::string_view kFullWindowRequest = "\x1b[8;25;80t";
constexpr std::string_view kPrompt = "Dateiname eingeben: ";

std::size_t Count(const std::string& bytes, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find(part); at != std::string::npos;
       at = bytes.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// The row that holds the file name prompt, without its trailing blanks.
std::string PromptRow(const PtySession& program) {
  for (int row = 1; row <= program.Screen().Rows(); ++row) {
    std::string text = program.Screen().RowText(row);
    if (text.find(kPrompt) == std::string::npos) continue;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  return {};
}

// Lets the time pass while the terminal keeps reading the program's output.
void Wait(PtySession& program, std::chrono::milliseconds time) {
  program.WaitUntil([] { return false; }, time);
}

class KeysUnderTheNotice : public ::testing::TestWithParam<std::chrono::milliseconds> {};

// The user types a whole answer blind and makes the window larger a little
// later: the answer must not be taken, and the prompt stays empty.
TEST_P(KeysUnderTheNotice, AreDroppedWithOneBeepAndNoneAnswersAfterTheWindowGrows) {
  TempFolder folder;
  folder.Write("IN.TXT", "1001  4512345.678  5412345.670  123.400\r\n");
  PtySession program(folder.Path(), 24, 80);
  ASSERT_TRUE(program.WaitForText("Dieses Programm braucht ein Fenster"));
  // The first key gives the beep; the rest of the answer follows it, all
  // read (or dropped) while the notice shows.
  program.Type("I");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Screen().Bells() >= 1; }));
  program.Type("N.TXT\r");
  Wait(program, GetParam());
  ASSERT_TRUE(program.WaitUntil([&] { return program.TypedUnread() == 0; }));
  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForText(kPrompt));
  // A key typed now comes after every key before it: when it shows, any blind
  // key that got through would show in front of it.
  program.Type("Q");
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: Q"));
  EXPECT_EQ(PromptRow(program), "Dateiname eingeben: Q");
  // One beep for the burst; a test slowed down between the first key and the
  // rest may give a second one, never one beep a key.
  EXPECT_GE(program.Screen().Bells(), 1);
  EXPECT_LE(program.Screen().Bells(), 2);
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
}

INSTANTIATE_TEST_SUITE_P(Enlarged, KeysUnderTheNotice, ::testing::Values(300ms, 1000ms, 2000ms),
                         [](const auto& info) {
                           return "After" + std::to_string(info.param.count()) + "ms";
                         });

struct SmallWindow {
  int rows;
  int columns;
};

class FullWindowRequest : public ::testing::TestWithParam<SmallWindow> {};

// The terminal here follows the request as a terminal that allows it does.
TEST_P(FullWindowRequest, IsSentOnceWhenSmallAndTheOldSizeIsGivenBackAtTheEnd) {
  const SmallWindow small = GetParam();
  TempFolder folder;
  PtySession program(folder.Path(), small.rows, small.columns);
  ASSERT_TRUE(program.WaitUntil(
      [&] { return program.Screen().Received().find(kFullWindowRequest) != std::string::npos; }));
  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForText(kPrompt));
  EXPECT_TRUE(program.Screen().Shows("-=-=-=- von Veltrunk -=-=-=-"));
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
  const std::string& received = program.Screen().Received();
  EXPECT_EQ(Count(received, kFullWindowRequest), 1u);
  const std::string giveBack =
      "\x1b[8;" + std::to_string(small.rows) + ";" + std::to_string(small.columns) + "t";
  EXPECT_EQ(Count(received, giveBack), 1u);
  EXPECT_GT(received.find(giveBack), received.find(kFullWindowRequest));
}

INSTANTIATE_TEST_SUITE_P(Windows, FullWindowRequest,
                         ::testing::Values(SmallWindow{24, 80}, SmallWindow{20, 60},
                                           SmallWindow{30, 79}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

TEST(FullWindowRequest, IsNotSentToAWindowThatIsLargeEnough) {
  for (const SmallWindow large : {SmallWindow{25, 80}, SmallWindow{30, 100}}) {
    TempFolder folder;
    PtySession program(folder.Path(), large.rows, large.columns);
    ASSERT_TRUE(program.WaitForText(kPrompt));
    program.Type("\x03");
    EXPECT_EQ(program.WaitForExit().status, 130);
    EXPECT_EQ(program.Screen().Received().find("\x1b[8;"), std::string::npos)
        << large.columns << "x" << large.rows;
  }
}

// A terminal that ignores the request keeps the notice, and since its size
// never changed it is not asked for it again at the end.
TEST(FullWindowRequest, AnIgnoredRequestLeavesTheNoticeAndIsNotUndone) {
  TempFolder folder;
  PtySession program(folder.Path(), 24, 80);
  ASSERT_TRUE(program.WaitForText("Dieses Programm braucht ein Fenster"));
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
  EXPECT_EQ(Count(program.Screen().Received(), "\x1b[8;"), 1u);
}

}  // namespace
}  // namespace kk
