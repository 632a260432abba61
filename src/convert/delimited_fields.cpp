/*
 * Splits a line at its separators and picks four of the fields by their layout numbers. Split
 * calls ReadField once per field; ReadField stops on a separator or at the line's end, and Split
 * then steps over the separator. The field strings are reused from line to line, so a span from
 * Split goes stale with the next call.
 */
#include "convert/delimited_fields.h"

namespace kk {
namespace {

constexpr char kQuote = '"';

std::string_view TrimBlanks(std::string_view text) noexcept {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool FieldSplitter::IsSeparator(char c) const noexcept {
  return separator_.blankRuns ? c == ' ' || c == '\t' : c == separator_.character;
}

bool FieldSplitter::IsBlank(char c) const noexcept {
  // A separating tab must not count as blank, or ReadField would skip over the empty field between
  // two tabs.
  return (c == ' ' || c == '\t') && !IsSeparator(c);
}

std::size_t FieldSplitter::ReadField(std::string_view line, std::size_t at,
                                     std::string& field) const {
  field.clear();
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at < line.size() && line[at] == kQuote) {
    for (++at; at < line.size(); ++at) {
      if (line[at] != kQuote) {
        field += line[at];
      } else if (at + 1 < line.size() && line[at + 1] == kQuote) {
        field += kQuote;
        ++at;
      } else {
        ++at;
        break;
      }
    }
  }
  // Text after a closing quote belongs to the field, as text.
  const std::size_t quoted = field.size();
  while (at < line.size() && !IsSeparator(line[at])) field += line[at++];
  // Trimming stops at `quoted`, so blanks inside the quotes stay.
  std::size_t end = field.size();
  while (end > quoted && IsBlank(field[end - 1])) --end;
  field.resize(end);
  return at;
}

std::span<const std::string> FieldSplitter::Split(std::string_view line) {
  std::size_t count = 0;
  std::size_t at = 0;
  const auto skipRun = [&] {
    while (at < line.size() && IsSeparator(line[at])) ++at;
  };
  if (separator_.blankRuns) skipRun();
  // An empty line gives one empty field with a character separator, but none with blank runs.
  bool more = !separator_.blankRuns || at < line.size();
  while (more) {
    // The vector never shrinks; `count` tells how many entries belong to this line.
    if (count == fields_.size()) fields_.emplace_back();
    at = ReadField(line, at, fields_[count++]);
    more = at < line.size();
    if (separator_.blankRuns) {
      skipRun();
      more = at < line.size();
    } else if (more) {
      // A separator at the line's end opens one last empty field: "1;2;" gives three.
      ++at;
    }
  }
  return std::span<const std::string>(fields_.data(), count);
}

void DelimitedReader::Read(std::string_view line, FieldTexts& texts) {
  const std::span<const std::string> fields = splitter_.Split(line);
  const auto field = [&fields](std::uint16_t number) -> std::string_view {
    if (number == 0 || number > fields.size()) return {};
    return fields[number - 1u];
  };
  texts.pointNumber = TrimBlanks(field(layout_.fields[0]));
  texts.easting = field(layout_.fields[1]);
  texts.northing = field(layout_.fields[2]);
  texts.height = field(layout_.fields[3]);
}

}  // namespace kk
