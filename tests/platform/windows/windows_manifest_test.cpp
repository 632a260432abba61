// The resources inside koordkonv.exe: the application manifest where the
// loader looks for it (resource 1 of type RT_MANIFEST) and what it asks for,
// the icon Explorer shows, and the version its Properties show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/windows_api.h"
// GetFileVersionInfoW and its structures, which the lean system header leaves out.
#include <winver.h>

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

// One string of the version resource's US English, UTF-16 table, as UTF-8
// (ASCII here); "(none)" when it is not there.
std::string VersionString(const std::vector<char>& info, const wchar_t* name) {
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return "(none)";
  std::string text;
  for (const wchar_t* at = static_cast<const wchar_t*>(value); *at != L'\0'; ++at) {
    text.push_back(static_cast<char>(*at));
  }
  return text;
}

TEST(ProgramResources, VersionNamesTheProductItsVersionAndLicence) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(KK_PROGRAM_EXE, &ignored);
  ASSERT_NE(size, 0u) << GetLastError();
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(KK_PROGRAM_EXE, 0, size, info.data())) << GetLastError();
  EXPECT_EQ(VersionString(info, L"ProductName"), "koordkonv");
  EXPECT_EQ(VersionString(info, L"ProductVersion"), KK_VERSION);
  EXPECT_EQ(VersionString(info, L"FileVersion"), KK_VERSION);
  EXPECT_EQ(VersionString(info, L"OriginalFilename"), "koordkonv.exe");
  EXPECT_NE(VersionString(info, L"LegalCopyright").find("MIT licence"), std::string::npos);

  // The numbers Explorer sorts by: the same version, as four 16-bit parts.
  void* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixed, &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  const auto& numbers = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
  const std::string version = std::to_string(HIWORD(numbers.dwProductVersionMS)) + "." +
                              std::to_string(LOWORD(numbers.dwProductVersionMS)) + "." +
                              std::to_string(HIWORD(numbers.dwProductVersionLS));
  EXPECT_EQ(version, KK_VERSION);
  EXPECT_EQ(numbers.dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(ProgramResources, CarriesAnIcon) {
  const HMODULE module = LoadLibraryExW(KK_PROGRAM_EXE, nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << GetLastError();
  // The icon group names its images; each is an icon resource of its own.
  const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
  EXPECT_NE(group, nullptr);
  const HICON icon =
      static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr) << GetLastError();
  if (icon != nullptr) DestroyIcon(icon);
  FreeLibrary(module);
}

}  // namespace
}  // namespace kk
