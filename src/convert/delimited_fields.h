#pragma once
// Lines whose fields stand between separators, as spreadsheets and data
// loggers export them: "1001;4512291.449;5412345.123;345.12".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_texts.h"

namespace kk {

struct FieldSeparator {
  char character = ';';
  // Any run of blanks and tabs separates, and blanks before the first field
  // are no field; `character` is then not used.
  bool blankRuns = false;
  friend bool operator==(const FieldSeparator&, const FieldSeparator&) = default;
};

struct DelimitedLayout {
  FieldSeparator separator;
  // The 1-based numbers of the point number's, the easting's, the northing's
  // and the height's field; a height of 0 means none.
  std::array<std::uint16_t, 4> fields = {1, 2, 3, 0};
  friend bool operator==(const DelimitedLayout&, const DelimitedLayout&) = default;
};

// Cuts lines into their fields. A field's blanks and tabs at both ends are
// no part of it (a tab only where it is not the separator); a field that
// begins with a double quote loses its quotes, "" inside them stands for one
// quote and a separator inside them is text.
class FieldSplitter {
 public:
  explicit FieldSplitter(FieldSeparator separator) : separator_(separator) {}

  // The fields of `line`, valid until the next call.
  std::span<const std::string> Split(std::string_view line);

 private:
  bool IsSeparator(char c) const noexcept;
  bool IsBlank(char c) const noexcept;
  // Reads the field that begins at `at` into `field`; returns where it ends.
  std::size_t ReadField(std::string_view line, std::size_t at, std::string& field) const;

  FieldSeparator separator_;
  std::vector<std::string> fields_;
};

// The four field texts of a delimited line by its layout. A field the line
// does not have is empty: a number of 0, an empty point number.
class DelimitedReader {
 public:
  explicit DelimitedReader(DelimitedLayout layout) : layout_(layout), splitter_(layout.separator) {}

  // The point number loses its blanks at both ends, as a column's does.
  void Read(std::string_view line, FieldTexts& texts);

 private:
  DelimitedLayout layout_;
  FieldSplitter splitter_;
};

}  // namespace kk
