// Random bytes and escape timeouts through the key decoder. The first byte
// of the input is the timeout mark: each later byte of that value is a pause
// in which the escape timeout passes, every other byte arrives as typed. Any
// crash or broken promise below is a fault.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "fuzz_choices.h"
#include "keys/key.h"
#include "keys/key_decoder.h"

namespace {

struct Step {
  bool timeout;
  std::uint8_t byte;
};

std::vector<Step> ReadScript(const std::uint8_t* data, std::size_t size) {
  std::vector<Step> steps;
  for (std::size_t at = 1; at < size; ++at) steps.push_back({data[at] == data[0], data[at]});
  return steps;
}

void Check(bool promise) {
  if (!promise) std::abort();
}

void TakeKeys(kk::KeyDecoder& decoder, std::vector<kk::Key>& keys) {
  while (const auto key = decoder.TakeKey()) keys.push_back(*key);
}

constexpr kk::Key kNoCharacter{0, false};
constexpr kk::Key kEscKey{kk::kEscCode, false};

// What the decoder holds, as seen from the bytes fed to it: a lone Esc, an
// Esc with its '[' or 'O', the Linux console's ESC [ [ before its letter, a
// longer escape sequence, or part of a UTF-8 character.
enum class Held { Nothing, Esc, EscBracket, EscO, LinuxFunctionKey, Sequence, Utf8 };

bool IsParameter(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
// A byte below 0x80 other than Esc stands for one key of its own: a line
// feed for Enter, Delete for Backspace.
bool IsPlain(std::uint8_t byte) { return byte < 0x80 && byte != kk::kEscCode; }

kk::Key OwnKey(std::uint8_t byte) {
  if (byte == '\n') return {kk::kEnterCode, false};
  if (byte == 0x7F) return {kk::kBackspaceCode, false};
  return {byte, false};
}

// The keys a pause makes: every held byte comes out, none is made up.
std::vector<kk::Key> KeysOfPause(Held held) {
  switch (held) {
    case Held::Nothing:
      return {};
    case Held::Esc:
      return {kEscKey};
    case Held::EscBracket:
      return {kEscKey, kk::Key{'[', false}};
    case Held::EscO:
      return {kEscKey, kk::Key{'O', false}};
    default:
      return {kNoCharacter};  // a sequence or a character cut short
  }
}

// The keys one byte makes where the decoder promises them.
std::optional<std::vector<kk::Key>> KeysOfByte(Held held, std::uint8_t byte,
                                               bool afterCarriageReturn) {
  const kk::Key own = OwnKey(byte);
  const bool inSequence = held == Held::EscBracket || held == Held::EscO || held == Held::Sequence;
  if (held == Held::LinuxFunctionKey) return std::vector<kk::Key>{kNoCharacter};
  if (held == Held::EscBracket && byte == '[') return std::vector<kk::Key>{};
  if (held == Held::Esc && byte != '[' && byte != 'O' && IsPlain(byte)) {
    return std::vector<kk::Key>{kEscKey, own};
  }
  if (inSequence && IsFinal(byte)) {
    return std::vector<kk::Key>{byte == 'D' ? kk::kLeftArrowKey : kNoCharacter};
  }
  if (inSequence && IsParameter(byte)) return std::vector<kk::Key>{};
  if ((inSequence || held == Held::Utf8) && IsPlain(byte)) {
    return std::vector<kk::Key>{kNoCharacter, own};  // the byte that cut it short is not lost
  }
  if (held == Held::Nothing && byte == '\n' && afterCarriageReturn) {
    return std::vector<kk::Key>{};  // the second half of CR LF
  }
  if (held == Held::Nothing && IsPlain(byte)) return std::vector<kk::Key>{own};
  return std::nullopt;
}

Held HeldAfter(Held held, std::uint8_t byte, bool awaiting) {
  if (!awaiting) return Held::Nothing;
  if (held == Held::Esc && byte == '[') return Held::EscBracket;
  if (held == Held::Esc && byte == 'O') return Held::EscO;
  if (held == Held::EscBracket && byte == '[') return Held::LinuxFunctionKey;
  const bool inSequence = held == Held::EscBracket || held == Held::EscO || held == Held::Sequence;
  if (inSequence && IsParameter(byte)) return Held::Sequence;
  if (byte == kk::kEscCode) return Held::Esc;
  return Held::Utf8;  // a lead byte, or a continuation of one
}

std::vector<kk::Key> KeysSince(const std::vector<kk::Key>& keys, std::size_t start) {
  return {keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end()};
}

// The keys as the script gives them, taken after every step, with the
// promises of each step checked on the way.
std::vector<kk::Key> DecodeStepByStep(const std::vector<Step>& steps) {
  kk::KeyDecoder decoder;
  std::vector<kk::Key> keys;
  std::size_t bytes = 0;
  Held held = Held::Nothing;
  bool afterCarriageReturn = false;  // the last byte was a CR that was a key of its own
  for (const Step& step : steps) {
    Check(decoder.AwaitingMore() == (held != Held::Nothing));
    const std::size_t before = keys.size();
    if (step.timeout) {
      decoder.TimeOut();
      TakeKeys(decoder, keys);
      Check(KeysSince(keys, before) == KeysOfPause(held));
      held = Held::Nothing;
    } else {
      ++bytes;
      decoder.Feed(step.byte);
      TakeKeys(decoder, keys);
      const auto promised = KeysOfByte(held, step.byte, afterCarriageReturn);
      if (promised) Check(KeysSince(keys, before) == *promised);
      Check(keys.size() - before <= 2);
      afterCarriageReturn = step.byte == kk::kEnterCode && held != Held::LinuxFunctionKey;
      held = HeldAfter(held, step.byte, decoder.AwaitingMore());
    }
    Check(keys.size() <= bytes);  // every key takes at least one byte
  }
  decoder.EndOfInput();
  TakeKeys(decoder, keys);
  Check(!decoder.AwaitingMore());
  Check(keys.size() <= bytes);
  return keys;
}

// The same script with every key taken only at the end.
std::vector<kk::Key> DecodeTakingLate(const std::vector<Step>& steps) {
  kk::KeyDecoder decoder;
  for (const Step& step : steps) {
    if (step.timeout) {
      decoder.TimeOut();
    } else {
      decoder.Feed(step.byte);
    }
  }
  decoder.EndOfInput();
  std::vector<kk::Key> keys;
  TakeKeys(decoder, keys);
  return keys;
}

// The bytes read in other chunks: between chunks the reader asks for the
// timeout, but the decoder acts on it only while it holds bytes. A chunk
// end where nothing is held must change nothing.
std::vector<kk::Key> DecodeInChunks(const std::vector<Step>& steps, Choices choices) {
  kk::KeyDecoder decoder;
  std::vector<kk::Key> keys;
  for (const Step& step : steps) {
    if (choices.Next()) {
      if (!decoder.AwaitingMore()) decoder.TimeOut();
      TakeKeys(decoder, keys);
    }
    if (step.timeout) {
      decoder.TimeOut();
    } else {
      decoder.Feed(step.byte);
    }
  }
  decoder.EndOfInput();
  TakeKeys(decoder, keys);
  return keys;
}

// A fresh decoder from a key boundary on: nothing held, and the last byte
// not a CR (whose LF would belong to it). The keys before and after the
// boundary together are the keys of the whole.
std::vector<kk::Key> DecodeSplitAtBoundaries(const std::vector<Step>& steps, Choices choices) {
  std::vector<kk::Key> keys;
  auto decoder = std::make_unique<kk::KeyDecoder>();
  bool afterCarriageReturn = false;
  for (const Step& step : steps) {
    if (!decoder->AwaitingMore() && !afterCarriageReturn && choices.Next()) {
      decoder->EndOfInput();
      TakeKeys(*decoder, keys);
      decoder = std::make_unique<kk::KeyDecoder>();
    }
    if (step.timeout) {
      decoder->TimeOut();
    } else {
      decoder->Feed(step.byte);
      afterCarriageReturn = step.byte == kk::kEnterCode;
    }
    TakeKeys(*decoder, keys);
  }
  decoder->EndOfInput();
  TakeKeys(*decoder, keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<Step> steps = ReadScript(data, size);
  const std::vector<kk::Key> keys = DecodeStepByStep(steps);
  Check(DecodeTakingLate(steps) == keys);
  Check(DecodeInChunks(steps, Choices(data, size, 4)) == keys);
  Check(DecodeSplitAtBoundaries(steps, Choices(data, size, 4)) == keys);
  return 0;
}
