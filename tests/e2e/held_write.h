#pragma once
// Holds the program under test in the middle of writing a file, through the
// library tests/support/held_writer.cpp loaded into it: its `at`-th write
// request to the file `name` waits until Release(). While the object lives,
// every program this process starts loads the library.

#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace kk::e2e {

class HeldWrite {
 public:
  HeldWrite(const std::string& name, int at);
  ~HeldWrite();
  HeldWrite(const HeldWrite&) = delete;
  HeldWrite& operator=(const HeldWrite&) = delete;

  // Whether the program reached the held request (and waits there) in time.
  bool WaitUntilHeld() const;
  // Whether a signal reached the held program and its handler ran, in time.
  bool WaitUntilSignalled() const;
  // Lets the held request (and all after it) go to the file.
  void Release() const;

 private:
  test::TempFolder signs_;  // the held and release files
  std::optional<std::string> asanOptions_;
};

}  // namespace kk::e2e
