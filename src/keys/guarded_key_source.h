#pragma once
// Keys from another source, kept from the dialogue while the user cannot see
// it: a key typed blind is dropped, with the beep, instead of being taken as
// an answer.

#include <functional>
#include <utility>

#include "keys/key.h"

namespace kk {

class GuardedKeySource : public KeySource {
 public:
  // While `unseen()` holds, every key from `keys` is dropped and `refused()`
  // is called for it.
  GuardedKeySource(KeySource& keys, std::function<bool()> unseen, std::function<void()> refused)
      : keys_(keys), unseen_(std::move(unseen)), refused_(std::move(refused)) {}

  // The next key typed while the dialogue can be seen; what `keys` throws
  // passes on.
  Key NextKey() override {
    for (;;) {
      const Key key = keys_.NextKey();
      if (!unseen_()) return key;
      refused_();
    }
  }

 private:
  KeySource& keys_;
  std::function<bool()> unseen_;
  std::function<void()> refused_;
};

}  // namespace kk
