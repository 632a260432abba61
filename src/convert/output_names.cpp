/*
 * Makes output names from given names or input paths by string work alone, asking the file system
 * only where the last path part starts.
 */
#include "convert/output_names.h"

namespace kk {

std::string_view ExtensionOf(OutputFormat format) {
  return format == OutputFormat::KOR ? ".KOR" : ".ASC";
}

std::string WithDefaultExtension(const FileSystem& fileSystem, std::string_view name,
                                 OutputFormat format, DotSearch search) {
  std::string out(name);
  const std::size_t from = search == DotSearch::LastPart ? LastPartStart(fileSystem, name) : 0;
  if (name.find('.', from) == std::string_view::npos) {
    out += ExtensionOf(format);
  }
  return out;
}

std::string DerivedOutputName(const FileSystem& fileSystem, std::string_view input,
                              OutputFormat format) {
  const std::size_t nameStart = LastPartStart(fileSystem, input);
  const std::size_t dot = input.rfind('.');
  // The dot is searched in the whole path, so one in a folder is ruled out here: in "a.b/c" it is
  // at 1 but the name starts at 4.
  const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
  std::string out(input.substr(0, hasExtension ? dot : input.size()));
  out += ExtensionOf(format);
  return out;
}

}  // namespace kk
