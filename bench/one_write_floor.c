/* The floor of a whole conversion run: the system calls koordkonv makes
 * (the input read in 128-byte blocks, the output held for writing, emptied
 * and written one record line with its CR LF per request), and no parsing
 * or formatting. The record lines are taken ready-made from a file of the
 * expected output, mapped into memory, so that the output is the same.
 *
 *   one_write_floor INPUT RECORDS OUTPUT
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kBlockSize = 128 };

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: one_write_floor INPUT RECORDS OUTPUT\n");
    return 2;
  }
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  const int records = open(argv[2], O_RDONLY | O_CLOEXEC);
  const int out = open(argv[3], O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  struct stat facts;
  if (in < 0 || records < 0 || out < 0 || fstat(records, &facts) != 0 ||
      flock(out, LOCK_EX | LOCK_NB) != 0 || ftruncate(out, 0) != 0) {
    perror("one_write_floor");
    return 1;
  }
  const char* record = facts.st_size > 0 ? mmap(NULL, (size_t)facts.st_size, PROT_READ,
                                                MAP_PRIVATE, records, 0)
                                         : NULL;
  if (record == MAP_FAILED) {
    perror("one_write_floor: mmap");
    return 1;
  }
  const char* const recordsEnd = record + facts.st_size;
  char block[kBlockSize];
  off_t readAt = 0;
  off_t writeAt = 0;
  for (;;) {
    const ssize_t got = pread(in, block, kBlockSize, readAt);
    if (got <= 0) break;
    readAt += got;
    for (ssize_t k = 0; k < got; ++k) {
      if (block[k] != '\r' || record == recordsEnd) continue;
      const char* end = memchr(record, '\n', (size_t)(recordsEnd - record));
      const size_t length = end == NULL ? (size_t)(recordsEnd - record) : (size_t)(end + 1 - record);
      if (pwrite(out, record, length, writeAt) != (ssize_t)length) {
        perror("one_write_floor: write");
        return 1;
      }
      writeAt += (off_t)length;
      record += length;
    }
  }
  if (ftruncate(out, writeAt) != 0 || close(out) != 0) {
    perror("one_write_floor");
    return 1;
  }
  return 0;
}
