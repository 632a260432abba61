#include "batch/reader_options.h"

#include <charconv>

#include "base/printable_text.h"

namespace kk {
namespace {

constexpr char kQuote = '"';

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// A field number: decimal digits alone, 1 to 65535.
std::optional<std::uint16_t> FieldNumber(std::string_view text) {
  unsigned value = 0;
  if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string ReadSeparator(std::string_view value, FieldSeparator& separator) {
  if (value == "tab") {
    separator = {'\t', false};
  } else if (value == "blank") {
    separator = {' ', true};
  } else if (value.size() == 1 && !IsDigit(value.front()) && value.front() != kQuote) {
    separator = {value.front(), false};
  } else {
    return "--separator erwartet ein Zeichen (keine Ziffer, kein \"), tab oder blank / "
           "--separator expects one character (no digit, no \"), tab or blank: " +
           PrintableText(value);
  }
  return {};
}

std::string ReadFieldNumbers(std::string_view value, std::array<std::uint16_t, 4>& fields) {
  std::array<std::uint16_t, 4> read = {0, 0, 0, 0};
  std::size_t count = 0;
  std::size_t at = 0;
  bool good = true;
  while (good) {
    const std::size_t comma = std::min(value.find(',', at), value.size());
    const std::optional<std::uint16_t> number = FieldNumber(value.substr(at, comma - at));
    good = number.has_value() && count < read.size();
    if (good) read[count++] = *number;
    if (comma == value.size()) break;
    at = comma + 1;
  }
  if (!good || count < 3) {
    return "--fields erwartet drei oder vier Feldnummern ab 1, durch Kommas getrennt / "
           "--fields expects three or four field numbers from 1, separated by commas: " +
           PrintableText(value);
  }
  fields = read;
  return {};
}

std::string ChooseReading(const ReaderArguments& given, ReaderChoice& choice) {
  const int readers = (given.columns ? 1 : 0) + (given.gsi ? 1 : 0) + (given.separator ? 1 : 0);
  if (readers == 0) {
    return "--columns, --gsi oder --separator fehlt / --columns, --gsi or --separator is missing";
  }
  if (readers > 1) {
    return "--columns, --gsi und --separator schließen einander aus / exclude each other";
  }
  if (given.fields && !given.separator) {
    return "--fields gilt nur mit --separator / applies only with --separator";
  }
  choice = {};
  choice.reading.decimalComma = given.decimalComma;
  if (given.gsi) {
    if (given.decimalComma) {
      return "--decimal-comma gilt nicht mit --gsi / does not apply with --gsi";
    }
    choice.reading.format = LineFormat::Gsi;
    return {};
  }
  if (given.separator) {
    if (!given.fields) return "--separator braucht --fields / needs --fields";
    choice.reading.format = LineFormat::Delimited;
    if (std::string refusal = ReadSeparator(*given.separator, choice.reading.delimited.separator);
        !refusal.empty()) {
      return refusal;
    }
    if (given.decimalComma && choice.reading.delimited.separator == FieldSeparator{',', false}) {
      return "--decimal-comma gilt nicht mit --separator , (das Komma trennt die Felder) / "
             "does not apply with --separator , (the comma separates the fields)";
    }
    return ReadFieldNumbers(*given.fields, choice.reading.delimited.fields);
  }
  choice.inferColumns = *given.columns == kColumnsAuto;
  choice.readColumns = !choice.inferColumns;
  return {};
}

}  // namespace kk
