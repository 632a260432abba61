// The application manifest inside koordkonv.exe: where the loader looks for
// it (resource 1 of type RT_MANIFEST), and what it asks for.

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/windows_api.h"

namespace kk {
namespace {

std::string ManifestOf(const wchar_t* program) {
  const HMODULE module =
      LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return "(cannot load the program: " + std::to_string(GetLastError()) + ")";
  std::string text;
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  if (loaded != nullptr) {
    text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

TEST(ProgramManifest, AsksForLongPathsAndNamesWindows10) {
  const std::string manifest = ManifestOf(KK_PROGRAM_EXE);
  ASSERT_NE(manifest.find("<assembly"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2016/WindowsSettings"),
            std::string::npos);
  // The identifier that stands for Windows 10 and 11.
  EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
            std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}

}  // namespace
}  // namespace kk
