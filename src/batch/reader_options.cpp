/*
 * Checks the options that choose a reader against each other and turns their values into a
 * reading. ChooseReading first settles which single reader was named, then has ReadSeparator and
 * ReadFieldNumbers parse the values for delimited lines. Each of the three returns an empty text
 * on success and otherwise the refusal to show.
 */
#include "batch/reader_options.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/printable_text.h"

namespace kk {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kColumns = "--columns";
constexpr std::string_view kGsi = "--gsi";
constexpr std::string_view kSeparator = "--separator";
constexpr std::string_view kFields = "--fields";
constexpr std::string_view kDecimalComma = "--decimal-comma";

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// A field number: decimal digits alone, 1 to 65535.
std::optional<std::uint16_t> FieldNumber(std::string_view text) {
  unsigned value = 0;
  if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left after the digits, as in "3x", and a number too large for `value` are refused as well
  // as 0. The upper limit keeps the cast below from losing bits.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// Leaves `separator` as it was when the value is refused.
std::string ReadSeparator(std::string_view value, FieldSeparator& separator,
                          const Messages& texts) {
  if (value == "tab") {
    separator = {'\t', false};
  } else if (value == "blank") {
    separator = {' ', true};
  } else if (value.size() == 1 && !IsDigit(value.front()) && value.front() != kQuote) {
    // A single space given as the character lands here with blankRuns false, unlike the word
    // "blank".
    separator = {value.front(), false};
  } else {
    return Fill(texts.separatorMalformed, {kSeparator, PrintableText(value)});
  }
  return {};
}

std::string ReadFieldNumbers(std::string_view value, std::array<std::uint16_t, 4>& fields,
                             const Messages& texts) {
  std::array<std::uint16_t, 4> read = {0, 0, 0, 0};
  std::size_t count = 0;
  std::size_t at = 0;
  bool good = true;
  while (good) {
    // Without a further comma the end of the text takes its place, so the last number is read like
    // the others.
    const std::size_t comma = std::min(value.find(',', at), value.size());
    const std::optional<std::uint16_t> number = FieldNumber(value.substr(at, comma - at));
    // A fifth number fails here, before it could be written past the array.
    good = number.has_value() && count < read.size();
    if (good) read[count++] = *number;
    if (comma == value.size()) break;
    // After a trailing comma, as in "1,2,3,", `at` is the text's length; the next round reads an
    // empty number and refuses the list.
    at = comma + 1;
  }
  if (!good || count < 3) {
    return Fill(texts.fieldNumbersMalformed, {kFields, PrintableText(value)});
  }
  // Copied only once the whole list is good. "1,2,3" gives {1, 2, 3, 0}, and since FieldNumber
  // never returns 0, a height left out differs from any that was given.
  fields = read;
  return {};
}

std::string ChooseReading(const ReaderArguments& given, ReaderChoice& choice,
                          const Messages& texts) {
  std::vector<std::string_view> readers;
  if (given.columns) readers.push_back(kColumns);
  if (given.gsi) readers.push_back(kGsi);
  if (given.separator) readers.push_back(kSeparator);
  if (readers.empty()) return std::string(texts.readerMissing);
  if (readers.size() > 1) return Fill(texts.excludeEachOther, {readers[0], readers[1]});
  if (given.fields && !given.separator) return Fill(texts.appliesOnlyWith, {kFields, kSeparator});
  // A refusal from here on may leave `choice` half filled, so it counts only when the returned
  // text is empty.
  choice = {};
  choice.reading.decimalComma = given.decimalComma;
  if (given.gsi) {
    if (given.decimalComma) return Fill(texts.doesNotApplyWith, {kDecimalComma, kGsi});
    choice.reading.format = LineFormat::Gsi;
    return {};
  }
  if (given.separator) {
    if (!given.fields) return Fill(texts.optionMissing, {kFields});
    choice.reading.format = LineFormat::Delimited;
    FieldSeparator& separator = choice.reading.delimited.separator;
    if (std::string refusal = ReadSeparator(*given.separator, separator, texts); !refusal.empty()) {
      return refusal;
    }
    // Compared after ReadSeparator has filled `separator`, which refers into `choice`.
    if (given.decimalComma && separator == FieldSeparator{',', false}) {
      return Fill(texts.commaSeparatesFields, {kDecimalComma, kSeparator});
    }
    return ReadFieldNumbers(*given.fields, choice.reading.delimited.fields, texts);
  }
  // Only --columns is left at this point, so its value is present.
  choice.inferColumns = *given.columns == kColumnsAuto;
  choice.readColumns = !choice.inferColumns;
  return {};
}

}  // namespace kk
