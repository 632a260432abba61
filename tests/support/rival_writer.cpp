// Loaded into the program under test with LD_PRELOAD, it plays another
// program: just before the first open that may create the file named by
// KK_RIVAL_PATH (as the program names it), it makes that file with the bytes
// of KK_RIVAL_BYTES, so that the file appears between the program's check
// that found nothing and its open. Every open then goes on to the system's.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

std::atomic<bool> gDone{false};

OpenAt SystemOpenAt() {
  static const auto real = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, "openat"));
  return real;
}

void ActFirst(const char* path, int flags) {
  if ((flags & O_CREAT) == 0 || path == nullptr) return;
  const char* rival = std::getenv("KK_RIVAL_PATH");
  if (rival == nullptr || std::strcmp(rival, path) != 0 || gDone.exchange(true)) return;
  const char* bytes = std::getenv("KK_RIVAL_BYTES");
  const int fd = SystemOpenAt()(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (bytes != nullptr) {
    [[maybe_unused]] const ssize_t written = write(fd, bytes, std::strlen(bytes));
  }
  close(fd);
}

int ModeOf(int flags, va_list& rest) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, int) : 0;
}

}  // namespace

extern "C" {

int openat(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int mode = ModeOf(flags, rest);
  va_end(rest);
  ActFirst(path, flags);
  return SystemOpenAt()(folder, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int mode = ModeOf(flags, rest);
  va_end(rest);
  ActFirst(path, flags);
  return SystemOpenAt()(AT_FDCWD, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int mode = ModeOf(flags, rest);
  va_end(rest);
  ActFirst(path, flags);
  return SystemOpenAt()(folder, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int mode = ModeOf(flags, rest);
  va_end(rest);
  ActFirst(path, flags);
  return SystemOpenAt()(AT_FDCWD, path, flags, mode);
}

}  // extern "C"
