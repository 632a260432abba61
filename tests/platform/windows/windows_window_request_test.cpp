// A console window smaller than the screen made 80 x 25 for the run and
// given its old size back, on a screen buffer of the test's own.

#include "platform/windows/windows_window_request.h"

#include <gtest/gtest.h>

#include "platform/windows/windows_api.h"

namespace kk {
namespace {

struct Size {
  int columns;
  int rows;
  friend bool operator==(const Size&, const Size&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints "60x20"
// instead of raw bytes.
void PrintTo(const Size& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

// The edges in srWindow are inclusive, hence the + 1: Left 0 and Right 79 make 80 columns. A
// failed query gives 0x0, which equals none of the sizes used in these tests.
Size WindowOf(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return {0, 0};
  return {info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Bottom - info.srWindow.Top + 1};
}

// Unlike the window's edges, dwSize is already a count, so nothing is added.
Size BufferOf(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return {0, 0};
  return {info.dwSize.X, info.dwSize.Y};
}

// A screen buffer of its own, with its window and buffer both `size`; null
// when the system gives no console or will not size it so.
class OwnScreenBuffer {
 public:
  // Every failure leaves the handle null, so a test must check Handle() and skip before using it.
  explicit OwnScreenBuffer(Size size) {
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) && !AllocConsole()) return;
    handle_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    // CreateConsoleScreenBuffer reports failure as INVALID_HANDLE_VALUE; turned into null, one
    // test covers both here and in the destructor.
    if (handle_ == INVALID_HANDLE_VALUE) handle_ = nullptr;
    if (handle_ == nullptr) return;
    // Shrinking: the window first; growing: the buffer first. One order of
    // the two works from any start.
    const SMALL_RECT window{0, 0, static_cast<SHORT>(size.columns - 1),
                            static_cast<SHORT>(size.rows - 1)};
    const COORD buffer{static_cast<SHORT>(size.columns), static_cast<SHORT>(size.rows)};
    // A window may not exceed its buffer. Growing from 40x10 to 60x20, this first call fails, the
    // buffer then grows and the third call succeeds; shrinking from 120x30, the first call makes
    // room for the smaller buffer. Single results are therefore ignored and the final sizes
    // checked below.
    SetConsoleWindowInfo(handle_, TRUE, &window);
    SetConsoleScreenBufferSize(handle_, buffer);
    SetConsoleWindowInfo(handle_, TRUE, &window);
    if (WindowOf(handle_) != size || BufferOf(handle_) != size) {
      CloseHandle(handle_);
      handle_ = nullptr;
    }
  }
  ~OwnScreenBuffer() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

TEST(FullConsoleWindow, GrowsASmallWindowAndItsBufferAndGivesBothBack) {
  const Size small{60, 20};
  OwnScreenBuffer buffer(small);
  if (buffer.Handle() == nullptr) GTEST_SKIP() << "no console that can be sized here";
  FullConsoleWindow full(buffer.Handle());
  const Size during = WindowOf(buffer.Handle());
  if (during == small) GTEST_SKIP() << "this console keeps its window's size (Wine)";
  EXPECT_EQ(during, (Size{80, 25}));
  full.GiveBack();
  EXPECT_EQ(WindowOf(buffer.Handle()), small);
  EXPECT_EQ(BufferOf(buffer.Handle()), small);
}

TEST(FullConsoleWindow, AWindowTheUserSizedDuringTheRunKeepsItsSize) {
  const Size small{60, 20};
  OwnScreenBuffer buffer(small);
  if (buffer.Handle() == nullptr) GTEST_SKIP() << "no console that can be sized here";
  FullConsoleWindow full(buffer.Handle());
  if (WindowOf(buffer.Handle()) == small) GTEST_SKIP() << "this console keeps its window's size";
  const SMALL_RECT chosen{0, 0, 99, 29};
  // The buffer grows first, or the 100x30 window (inclusive edges 99 and 29) would not fit into
  // it.
  SetConsoleScreenBufferSize(buffer.Handle(), COORD{100, 30});
  ASSERT_TRUE(SetConsoleWindowInfo(buffer.Handle(), TRUE, &chosen));
  full.GiveBack();
  EXPECT_EQ(WindowOf(buffer.Handle()), (Size{100, 30}));
  EXPECT_EQ(BufferOf(buffer.Handle()), (Size{100, 30}));
}

TEST(FullConsoleWindow, LeavesAWindowOfTheScreensSizeOrLargerAlone) {
  for (const Size size : {Size{80, 25}, Size{80, 40}}) {
    OwnScreenBuffer buffer(size);
    // A skip leaves the whole test, so when 80x25 cannot be had, 80x40 is not tried either.
    if (buffer.Handle() == nullptr) GTEST_SKIP() << "no console that can be sized here";
    {
      // The inner block destroys `full` while the buffer is still open, so the checks after it
      // also cover what its destructor does.
      FullConsoleWindow full(buffer.Handle());
      EXPECT_EQ(WindowOf(buffer.Handle()), size);
    }
    EXPECT_EQ(WindowOf(buffer.Handle()), size);
    EXPECT_EQ(BufferOf(buffer.Handle()), size);
  }
}

TEST(FullConsoleWindow, DoesNothingWithoutAConsole) {
  FullConsoleWindow none(nullptr);
  none.GiveBack();
  SUCCEED();
}

}  // namespace
}  // namespace kk
