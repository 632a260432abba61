/*
 * Expands script pieces into one queue of single keys as they are added, then hands them out from
 * the front and counts them.
 */
#include "support/scripted_keys.h"

#include "base/run_end.h"

namespace kk::test {

void KeyScript::AppendTo(std::deque<Key>& keys) const {
  if (isKey_) {
    keys.push_back(key_);
    return;
  }
  for (char byte : text_) keys.push_back(Key{static_cast<std::uint8_t>(byte), false});
}

ScriptedKeySource& ScriptedKeySource::Add(std::initializer_list<KeyScript> script) {
  for (const KeyScript& piece : script) piece.AppendTo(keys_);
  return *this;
}

Key ScriptedKeySource::NextKey() {
  // Checked first, because front() on an empty deque is undefined.
  if (keys_.empty()) throw InputClosed{};
  const Key key = keys_.front();
  keys_.pop_front();
  ++taken_;
  return key;
}

}  // namespace kk::test
