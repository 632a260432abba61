/*
 * Builds output names by text alone, without looking at the disk. A name given by the user is only
 * completed, while one derived from the input has its extension replaced.
 */
#include "batch/output_name.h"

namespace kk {
namespace {

std::string_view ExtensionOf(OutputFormat format) {
  return format == OutputFormat::KOR ? ".KOR" : ".ASC";
}

}  // namespace

std::string WithDefaultExtension(std::string_view name, OutputFormat format) {
  std::string out(name);
  if (out.find('.') == std::string::npos) out += ExtensionOf(format);
  return out;
}

std::string DerivedOutputName(const FileSystem& fileSystem, std::string_view input,
                              OutputFormat format) {
  std::size_t nameStart = input.size();
  const std::size_t root = fileSystem.RootLength(input);
  while (nameStart > root && !fileSystem.IsFolderSeparator(input[nameStart - 1])) --nameStart;
  const std::size_t dot = input.rfind('.');
  // The dot must lie behind the first character of the last part. ".messung" becomes
  // ".messung.KOR", and a dot in a folder name is not taken for an extension.
  const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
  std::string out(input.substr(0, hasExtension ? dot : input.size()));
  out += ExtensionOf(format);
  return out;
}

}  // namespace kk
