#pragma once
// Lines whose fields stand between separators, as spreadsheets and data
// loggers export them: "1001;4512291.449;5412345.123;345.12".

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_job.h"
#include "convert/field_texts.h"

namespace kk {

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
