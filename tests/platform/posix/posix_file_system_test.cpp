// The POSIX file system's answers: errno values as error numbers, and what a
// look-up or listing reports as absence and what as failure.

#include "platform/posix/posix_file_system.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/runtime_stop.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

TEST(ErrnoTable, EveryRow) {
  struct Row {
    int errorCode;
    int number;
  };
  const Row rows[] = {
      {ENOENT, err::kFileNotFound},
      {ENOTDIR, err::kPathNotFound},
      {EROFS, err::kPermissionDenied},
      {ETXTBSY, err::kPermissionDenied},
      {EBUSY, err::kPermissionDenied},
      {EAGAIN, err::kPermissionDenied},
      {EMFILE, err::kTooManyFiles},
      {ENFILE, err::kTooManyFiles},
      {ENOSPC, err::kDiskFull},
      {EDQUOT, err::kDiskFull},
      {EFBIG, err::kDiskFull},
      {EIO, err::kDeviceIoError},
      {ENXIO, err::kDeviceUnavailable},
      {ENODEV, err::kDeviceUnavailable},
      {EBADF, err::kInternalError},
      {EINVAL, err::kInternalError},
      {EFAULT, err::kInternalError},
      {ENOMEM, err::kOutOfMemory},
      {ENAMETOOLONG, err::kBadFileName},
      // Every refusal the table does not name is an access error.
      {EACCES, err::kPathFileAccessError},
      {EPERM, err::kPathFileAccessError},
      {EISDIR, err::kPathFileAccessError},
      {ELOOP, err::kPathFileAccessError},
      {EEXIST, err::kPathFileAccessError},
      {ENOTSUP, err::kPathFileAccessError},
      {ESPIPE, err::kPathFileAccessError},
      {0, err::kPathFileAccessError},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ErrorNumberForErrno(row.errorCode), row.number) << std::strerror(row.errorCode);
  }
}

class PosixLookUps : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("FILE.TXT", "x");
    folder.MakeFolder("SUB");
    std::filesystem::create_symlink(folder / "FILE.TXT", folder / "LINK");
    std::filesystem::create_symlink(folder / "gone", folder / "DANGLING");
    std::filesystem::create_symlink(folder / "LOOP", folder / "LOOP");
    ::mkfifo((folder / "PIPE").c_str(), 0600);
  }
  test::TempFolder folder;
  PosixFileSystem fileSystem;
};

TEST_F(PosixLookUps, KindsAndAbsence) {
  struct Case {
    std::string name;
    FileKind kind;
  };
  const Case cases[] = {
      {"FILE.TXT", FileKind::Regular},
      {"SUB", FileKind::Folder},
      {"PIPE", FileKind::Other},
      {"LINK", FileKind::Regular},
      {"DANGLING", FileKind::DanglingLink},
      {"LOOP", FileKind::DanglingLink},  // a link that leads nowhere
      {"MISSING", FileKind::Missing},
      {"NOFOLDER/X", FileKind::Missing},
      {"FILE.TXT/X", FileKind::Missing},  // ENOTDIR: nothing can be below a file
      {std::string("FILE.TXT\0X", 10), FileKind::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LookUpResult found = fileSystem.LookUp(folder / c.name);
    EXPECT_EQ(found.kind, c.kind);
    EXPECT_EQ(found.error, 0);
  }
  // A loop in a folder part is no answer about the name.
  EXPECT_EQ(fileSystem.LookUp(folder / "LOOP/X").error, err::kPathFileAccessError);
  EXPECT_EQ(fileSystem.LookUp(folder / std::string(5000, 'n')).error, err::kBadFileName);
}

TEST_F(PosixLookUps, ListingsOfMissingFoldersAreEmpty) {
  std::vector<std::string> names{"stale"};
  for (const std::string name : {"NOFOLDER", "FILE.TXT", "DANGLING"}) {
    SCOPED_TRACE(name);
    const ListResult listed = fileSystem.ListFolder(folder / name, names);
    EXPECT_TRUE(listed.missing);
    EXPECT_EQ(listed.error, 0);
    EXPECT_TRUE(names.empty());
  }
  const ListResult listed = fileSystem.ListFolder(folder.Path(), names);
  EXPECT_FALSE(listed.missing);
  EXPECT_EQ(listed.error, 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "DANGLING", "FILE.TXT", "LINK", "LOOP",
                                             "PIPE", "SUB"}));
}

constexpr uid_t kNobody = 65534;

// Runs `check` in a child process as the user nobody, so that folder modes
// bind as they bind every user but root; its result is the child's exit
// status. -1 when this process cannot change its user.
int AsNobody(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();  // modes bind this user already
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(125);
    }
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) != 125 ? WEXITSTATUS(status) : -1;
}

TEST_F(PosixLookUps, FoldersThatCannotBeReadFailInsteadOfBeingEmpty) {
  folder.MakeFolder("ENTER");  // -wx: entered, not listed
  folder.Write("ENTER/OUT.KOR", "old");
  folder.MakeFolder("READ");  // rw-: listed, not entered
  folder.Write("READ/OUT.KOR", "old");
  ::chmod((folder / "ENTER").c_str(), 0300);
  ::chmod((folder / "READ").c_str(), 0600);
  if (::geteuid() == 0) {
    // nobody must reach the folder and own the two inside it.
    ::chmod(folder.Path().c_str(), 0755);
    for (const char* name : {"ENTER", "READ"}) {
      ASSERT_EQ(::chown((folder / name).c_str(), kNobody, kNobody), 0);
    }
  }
  // One bit per promise, so a failure says which one broke.
  const int broken = AsNobody([&] {
    std::vector<std::string> names;
    int bits = 0;
    if (fileSystem.ListFolder(folder / "ENTER", names).error != err::kPathFileAccessError)
      bits |= 1;
    if (fileSystem.LookUp(folder / "ENTER/OUT.KOR").kind != FileKind::Regular) bits |= 2;
    if (fileSystem.LookUp(folder / "ENTER/NEW.KOR").kind != FileKind::Missing) bits |= 4;
    if (fileSystem.LookUp(folder / "READ/OUT.KOR").error != err::kPathFileAccessError) bits |= 8;
    if (fileSystem.ListFolder(folder / "READ", names).error != 0) bits |= 16;
    return bits;
  });
  ::chmod((folder / "ENTER").c_str(), 0700);
  ::chmod((folder / "READ").c_str(), 0700);
  if (broken < 0) GTEST_SKIP() << "cannot run as the user nobody (uid 65534) here";
  EXPECT_EQ(broken, 0);
}

}  // namespace
}  // namespace kk
