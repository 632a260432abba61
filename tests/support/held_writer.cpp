// Loaded into the program under test with LD_PRELOAD, it holds the program
// in the middle of writing a file: the KK_HOLD_AT-th write request to the
// file whose path ends in KK_HOLD_NAME waits, before it is made, until the
// file KK_HOLD_RELEASE exists, and makes the file KK_HOLD_HELD as it starts
// to wait. A test thus knows that the program is inside that file's output
// (earlier requests made, later ones not) for as long as it likes. Signals
// reach the held program only inside its wait, and each one a handler takes
// there makes the file KK_HOLD_HELD with ".signal" added: the test sees when
// a signal it cannot send itself (one a typed key raises) has come.

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using Write = ssize_t (*)(int, const void*, size_t);
using WriteAt = ssize_t (*)(int, const void*, size_t, off_t);

std::atomic<long> gRequests{0};

template <typename Function>
Function System(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool EndsWith(const char* text, std::size_t length, const char* tail) {
  const std::size_t tailLength = std::strlen(tail);
  return length >= tailLength && std::memcmp(text + length - tailLength, tail, tailLength) == 0;
}

bool IsTheHeldFile(int fd, const char* name) {
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path);
  return length > 0 && EndsWith(path, static_cast<std::size_t>(length), name);
}

void MakeFile(const char* path) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
}

void HoldBefore(int fd) {
  const char* name = std::getenv("KK_HOLD_NAME");
  const char* at = std::getenv("KK_HOLD_AT");
  const char* held = std::getenv("KK_HOLD_HELD");
  const char* release = std::getenv("KK_HOLD_RELEASE");
  if (name == nullptr || at == nullptr || held == nullptr || release == nullptr) return;
  if (!IsTheHeldFile(fd, name) || gRequests.fetch_add(1) + 1 != std::atol(at)) return;
  const int saved = errno;
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  MakeFile(held);
  const std::string signalled = std::string(held) + ".signal";
  struct stat facts {};
  const timespec pause{0, 1000000};
  while (stat(release, &facts) != 0) {
    if (ppoll(nullptr, 0, &pause, &before) < 0 && errno == EINTR) MakeFile(signalled.c_str());
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = saved;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = System<Write>("write");
  HoldBefore(fd);
  return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static const auto real = System<WriteAt>("pwrite");
  HoldBefore(fd);
  return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
  static const auto real = System<WriteAt>("pwrite64");
  HoldBefore(fd);
  return real(fd, data, size, offset);
}

}  // extern "C"
