// Random bytes and escape timeouts through the start of a key input: the
// byte order marks and UTF-16 in front of the key decoder. The first byte of
// the input is the timeout mark (as for the key decoder's target), the rest
// is used twice: as a script of bytes and pauses, and as a text of UTF-16
// units. Any crash or broken promise below is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "keys/key.h"
#include "keys/key_decoder.h"
#include "keys/key_input_decoder.h"

namespace {

void Check(bool promise) {
  if (!promise) std::abort();
}

// One step of a script: a pause in which the escape timeout passes, or a byte.
struct Step {
  bool timeout;
  std::uint8_t byte;
};

std::vector<Step> ReadScript(const std::uint8_t* data, std::size_t size) {
  std::vector<Step> steps;
  for (std::size_t at = 1; at < size; ++at) steps.push_back({data[at] == data[0], data[at]});
  return steps;
}

std::vector<Step> BytesOf(const std::string& bytes) {
  std::vector<Step> steps;
  for (char byte : bytes) steps.push_back({false, static_cast<std::uint8_t>(byte)});
  return steps;
}

template <typename Decoder>
std::vector<kk::Key> Decode(Decoder& decoder, const std::vector<Step>& steps) {
  std::size_t bytes = 0;
  std::vector<kk::Key> keys;
  for (const Step& step : steps) {
    if (step.timeout) {
      decoder.TimeOut();
    } else {
      decoder.Feed(step.byte);
      ++bytes;
    }
    while (const auto key = decoder.TakeKey()) keys.push_back(*key);
  }
  decoder.EndOfInput();
  Check(!decoder.AwaitingMore());
  while (const auto key = decoder.TakeKey()) keys.push_back(*key);
  Check(keys.size() <= bytes);  // every key takes at least one byte
  return keys;
}

std::vector<kk::Key> DecodePlain(const std::vector<Step>& steps) {
  kk::KeyDecoder decoder;
  return Decode(decoder, steps);
}

std::vector<kk::Key> DecodeInput(const std::vector<Step>& steps) {
  kk::KeyInputDecoder decoder;
  return Decode(decoder, steps);
}

std::vector<Step> Joined(std::vector<Step> front, const std::vector<Step>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

bool MayStartAMark(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!step.timeout) return step.byte == 0xEF || step.byte == 0xFE || step.byte == 0xFF;
  }
  return false;
}

// After a UTF-8 mark the input is the key decoder's, pauses and all; without
// a mark, and with a first byte that starts none, it is so from the start.
void CheckScript(const std::vector<Step>& script) {
  const std::vector<kk::Key> plain = DecodePlain(script);
  Check(DecodeInput(Joined(BytesOf("\xEF\xBB\xBF"), script)) == plain);
  if (!MayStartAMark(script)) Check(DecodeInput(script) == plain);
  // Any script, marks and UTF-16 included, keeps the promises checked in Decode.
  DecodeInput(script);
}

// A text as UTF-16 units, in pieces that become keys together: a character
// (one unit or a pair), or a half of a pair on its own.
struct Piece {
  std::vector<char16_t> units;
  bool loneFirstHalf;
};

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Units from the bytes: mostly ASCII and control codes (escape sequences,
// line ends), also other BMP characters, halves of pairs and characters
// beyond the BMP.
std::vector<char16_t> ReadUnits(const std::uint8_t* data, std::size_t size) {
  std::vector<char16_t> units;
  std::size_t at = 0;
  const auto next = [&] { return at < size ? data[at++] : std::uint8_t{0}; };
  while (at < size) {
    const std::uint8_t lead = next();
    if (lead < 0xA0) {
      units.push_back(lead);
    } else if (lead < 0xE0) {
      units.push_back(static_cast<char16_t>(((lead - 0xA0) << 8) | next()));
    } else if (lead < 0xF0) {
      units.push_back(static_cast<char16_t>(0xD800 + (((lead & 0x0F) << 8) | next())));
    } else {
      const char32_t top = lead & 0x0Fu;
      const char32_t middle = next();
      const char32_t codePoint = 0x10000 + (((top << 16) | (middle << 8) | next()) % 0x100000);
      units.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

std::vector<Piece> Pieces(const std::vector<char16_t>& units) {
  std::vector<Piece> pieces;
  for (std::size_t at = 0; at < units.size(); ++at) {
    if (IsHigh(units[at]) && at + 1 < units.size() && IsLow(units[at + 1])) {
      pieces.push_back({{units[at], units[at + 1]}, false});
      ++at;
    } else {
      pieces.push_back({{units[at]}, IsHigh(units[at])});
    }
  }
  return pieces;
}

// The piece in UTF-8; a half on its own as a byte that starts no character.
std::string Utf8Of(const Piece& piece) {
  const char16_t first = piece.units[0];
  if (piece.units.size() == 2) {
    std::string out;
    kk::AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                            (static_cast<char32_t>(piece.units[1]) - 0xDC00));
    return out;
  }
  if (IsHigh(first) || IsLow(first)) return "\xFF";
  std::string out;
  kk::AppendUtf8(out, first);
  return out;
}

// A small generator seeded by the input, for the pauses.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size; ++at) state_ = (state_ ^ data[at]) * 0x100000001B3u;
  }
  bool Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return (state_ & 7) == 0;
  }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325u;
};

// The text in UTF-16 after its mark, with pauses anywhere in a piece, gives
// the keys of the text in UTF-8 with each pause before its piece. A half on
// its own waits for the next unit: no pause follows it here.
void CheckUtf16(const std::vector<char16_t>& units, Choices choices) {
  std::vector<Step> little = BytesOf("\xFF\xFE");
  std::vector<Step> big = BytesOf("\xFE\xFF");
  std::vector<Step> utf8;
  bool afterLoneHalf = false;
  for (const Piece& piece : Pieces(units)) {
    bool paused = false;
    for (char16_t unit : piece.units) {
      const auto low = static_cast<std::uint8_t>(unit & 0xFF);
      const auto high = static_cast<std::uint8_t>(unit >> 8);
      for (int half = 0; half < 2; ++half) {
        if (!afterLoneHalf && choices.Next()) {
          paused = true;
          little.push_back({true, 0});
          big.push_back({true, 0});
        }
        little.push_back({false, half == 0 ? low : high});
        big.push_back({false, half == 0 ? high : low});
      }
    }
    if (paused) utf8.push_back({true, 0});
    const std::vector<Step> bytes = BytesOf(Utf8Of(piece));
    utf8.insert(utf8.end(), bytes.begin(), bytes.end());
    afterLoneHalf = piece.loneFirstHalf;
  }
  const std::vector<kk::Key> plain = DecodePlain(utf8);
  Check(DecodeInput(little) == plain);
  Check(DecodeInput(big) == plain);
  Check(DecodeInput(Joined(BytesOf("\xEF\xBB\xBF"), utf8)) == plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CheckScript(ReadScript(data, size));
  CheckUtf16(ReadUnits(data + 1, size - 1), Choices(data, size));
  return 0;
}
