// Names that lead to no disk file: a named pipe and a terminal. Opening them
// must neither hang the dialogue nor put bytes on a screen. Both are POSIX
// devices; the Windows devices (NUL, CON, COM1...) have their own tests
// beside the Windows file system.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "files/text_files.h"
#include "support/native_file_system.h"
#include "support/stop_number.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using namespace std::chrono_literals;
using test::StopNumberOf;

class TextFilesDevices : public ::testing::Test {
 protected:
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
};

#ifndef _WIN32
// The stop number of opening `name`, or -1 when the open still waits after a
// while; the other end of the pipe is then opened and closed to release it.
int StopNumberOfOpenWithin(TextFiles& files, const std::string& name, FileMode mode,
                           int releaseFlags) {
  auto opening = std::async(std::launch::async,
                            [&] { return StopNumberOf([&] { files.OpenFile(name, 2, mode); }); });
  if (opening.wait_for(3s) == std::future_status::ready) return opening.get();
  const int otherEnd = ::open(name.c_str(), releaseFlags | O_NONBLOCK);
  if (otherEnd >= 0) ::close(otherEnd);
  opening.wait();
  return -1;
}
#endif

TEST_F(TextFilesDevices, APipeWithoutAReaderIsRefusedAndOneWithoutAWriterAwaited) {
#ifdef _WIN32
  GTEST_SKIP() << "named pipes are POSIX devices";
#else
  const std::string pipe = folder / "PIPE.KOR";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Nobody reads the pipe: writing to it is "device unavailable", not a wait.
  EXPECT_EQ(StopNumberOfOpenWithin(files, pipe, FileMode::ForOutput, O_RDONLY),
            err::kDeviceUnavailable);
  // Nobody writes it: the open waits for a writer, never takes it for empty;
  // one that comes and goes without a byte leaves the pipe at its end.
  EXPECT_EQ(StopNumberOfOpenWithin(files, pipe, FileMode::ForInput, O_WRONLY), -1);
  EXPECT_TRUE(files.AtEnd(2));
  files.CloseAll();
#endif
}

TEST_F(TextFilesDevices, APipesLinesAreReadInTheOrderTheyCome) {
#ifdef _WIN32
  GTEST_SKIP() << "named pipes are POSIX devices";
#else
  const std::string pipe = folder / "IN.TXT";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A reader kept open holds the bytes in the pipe once their writer is gone,
  // so the file layer meets them and then the end.
  const int keeper = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(keeper, 0);
  ASSERT_GE(writer, 0);
  const std::string text = "1001 1.0\r\n1002 2.0\r\n1003";
  ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(writer);
  files.OpenFile(pipe, 1, FileMode::ForInput);
  EXPECT_EQ(files.ReadLine(1), "1001 1.0");
  EXPECT_EQ(files.ReadLine(1), "1002 2.0");
  EXPECT_EQ(files.ReadLine(1), "1003");
  EXPECT_TRUE(files.AtEnd(1));
  files.CloseAll();
  ::close(keeper);
#endif
}

TEST_F(TextFilesDevices, TerminalNamedAsTheNewFileReceivesNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "pseudo-terminals are POSIX devices";
#else
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    GTEST_SKIP() << "no pseudo-terminal here";
  }
  const std::string terminal = ::ptsname(master);
  for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
    const int stop = StopNumberOf([&] {
      files.OpenFile(terminal, 2, mode);
      files.PutWholeLine(2, "\x1b[2J\r\n");
    });
    EXPECT_NE(stop, 0);
    files.CloseAll();
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  char byte = 0;
  EXPECT_LT(::read(master, &byte, 1), 1) << "a byte reached the terminal";
  ::close(master);
#endif
}

}  // namespace
}  // namespace kk
