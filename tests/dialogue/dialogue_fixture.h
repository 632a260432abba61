#pragma once
// A whole run in-process: the screen model, scripted keys and real files in a
// fresh temporary folder that the test makes its working directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"
#include "base/runtime_stop.h"
#include "dialogue/console_services.h"
#include "dialogue/keyboard.h"
#include "files/text_files.h"
#include "screen/text_screen.h"
#include "support/native_file_system.h"
#include "support/screen_text.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace kk::test {

class DialogueFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file of exactly these bytes into the working folder.
  static void WriteFile(const std::string& name, std::string_view bytes);
  static std::string ReadFile(const std::string& name);
  static bool FileExists(const std::string& name);
  // Names of the folder's entries in the order a directory search meets them.
  static std::vector<std::string> DirectoryOrder();

  // Runs the whole dialogue on `keys` and returns its exit status.
  int RunWithKeys(std::string_view keys);
  int RunWithKeys(const std::vector<Key>& keys);

  // Services for calling one phase alone; keys come from `keys`.
  ConsoleServices& Services(std::string_view keys);
  ConsoleServices& Services(const std::vector<Key>& keys);

  // Keys not taken by the run.
  std::size_t KeysLeft() const;

  // A row's 80 codes; its foreground and background colours as hex digits.
  std::string Row(int row) const { return test::RowText(screen, row); }
  std::string Foregrounds(int row) const { return ForegroundRow(screen, row); }
  std::string Backgrounds(int row) const { return BackgroundRow(screen, row); }

  // Beeps sounded so far.
  int Beeps() const { return beeps_.count; }

  TextScreen screen;

 private:
  struct BeepCounter : ScreenObserver {
    void ScreenChanged(const TextScreen&) override {}
    void Beep() override { ++count; }
    int count = 0;
  };

  BeepCounter beeps_;

  test::TempFolder folder_;
  std::filesystem::path previousFolder_;
  std::unique_ptr<ScriptedKeySource> keys_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<NativeFileSystem> fileSystem_;
  std::unique_ptr<TextFiles> files_;
  std::unique_ptr<ConsoleServices> services_;
};

// `text` blank-filled to one screen row.
std::string Padded(std::string_view text);
// One colour digit per cell for runs of cells: {{'2', 59}, {'7', 21}}.
std::string Runs(std::initializer_list<std::pair<char, int>> runs);
// The key script of a typed line: its bytes and Enter.
std::string Line(std::string_view text);

}  // namespace kk::test
