// How the file layer takes a name: a typed one cut to 255 bytes, one from a
// command line whole, with "-" for the standard streams.

#include <gtest/gtest.h>

#include <string>

#include "base/runtime_stop.h"
#include "files/text_files.h"
#include "support/memory_file_system.h"
#include "support/stop_number.h"

namespace kk {
namespace {

using test::MemoryFileSystem;
using test::StopNumberOf;

TEST(FileNameRules, ATypedNameIsCutTo255BytesACommandLineNameIsUsedWhole) {
  const std::string folder(200, 'd');
  const std::string whole = folder + "/" + std::string(99, 'f') + ".KOR";
  const std::string cut = whole.substr(0, 255);
  const struct {
    NameRules rules;
    std::string written;
  } cases[] = {{NameRules::Typed, cut}, {NameRules::CommandLine, whole}};
  for (const auto& c : cases) {
    MemoryFileSystem fileSystem;
    fileSystem.AddFolder(folder);
    TextFiles files(fileSystem, c.rules);
    files.OpenFile(whole, 2, FileMode::ForOutput);
    files.PutWholeLine(2, "P1\r\n");
    files.CloseAll();
    EXPECT_EQ(fileSystem.Content(c.written), "P1\r\n") << c.written.size();
    EXPECT_EQ(fileSystem.Holds(c.written == whole ? cut : whole), false);
  }
}

// A typed "-" is a file of that name; on a command line it is the standard
// stream, which a system without one refuses as no device.
TEST(FileNameRules, ADashIsAFileWhenTypedAndTheStandardStreamOnACommandLine) {
  MemoryFileSystem fileSystem;
  {
    TextFiles typed(fileSystem, NameRules::Typed);
    typed.OpenFile("-", 2, FileMode::ForOutput);
    typed.CloseAll();
  }
  EXPECT_TRUE(fileSystem.Holds("-"));
  TextFiles commandLine(fileSystem, NameRules::CommandLine);
  EXPECT_EQ(StopNumberOf([&] { commandLine.OpenFile("-", 1, FileMode::ForInput); }),
            err::kDeviceUnavailable);
}

}  // namespace
}  // namespace kk
