/*
 * Gives a test its own working folder, a screen with a beep counter, and a keyboard fed from a
 * script. Services builds the chain of key source, keyboard, files and services anew for each
 * call, and RunWithKeys hands that chain to the main flow. The string versions turn bytes into
 * keys first, so both ways end in the same code.
 */
#include "dialogue/dialogue_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialogue/main_flow.h"

namespace kk::test {
namespace {

std::vector<Key> KeysOfBytes(std::string_view bytes) {
  std::vector<Key> keys;
  // The cast makes a byte such as 0x94 the code 148 even where char is signed.
  for (const char byte : bytes) keys.push_back(Key{static_cast<std::uint8_t>(byte), false});
  return keys;
}

}  // namespace

void DialogueFixture::SetUp() {
  // Has to be noted before the folder changes, since TearDown returns to it.
  previousFolder_ = std::filesystem::current_path();
  std::filesystem::current_path(DiskPath(folder_.Path()));
  screen.SetObserver(&beeps_);
}

void DialogueFixture::TearDown() {
  // The services go before the files they were built from, and the old working folder is back
  // before folder_ itself is destroyed.
  services_.reset();
  files_.reset();
  screen.SetObserver(nullptr);
  std::filesystem::current_path(previousFolder_);
}

void DialogueFixture::WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(DiskPath(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string DialogueFixture::ReadFile(const std::string& name) {
  std::ifstream in(DiskPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool DialogueFixture::FileExists(const std::string& name) { return Exists(name); }

std::vector<std::string> DialogueFixture::DirectoryOrder() { return EntryNames("."); }

int DialogueFixture::RunWithKeys(std::string_view keys) { return RunWithKeys(KeysOfBytes(keys)); }

int DialogueFixture::RunWithKeys(const std::vector<Key>& keys) {
  return RunMainFlow(Services(keys));
}

ConsoleServices& DialogueFixture::Services(std::string_view keys) {
  return Services(KeysOfBytes(keys));
}

ConsoleServices& DialogueFixture::Services(const std::vector<Key>& keys) {
  // Torn down from the users to the used, because the old services and keyboard were built on
  // objects replaced below. A reference returned by an earlier call is dead from here on. The file
  // system is kept from call to call.
  services_.reset();
  files_.reset();
  keyboard_.reset();
  keys_ = std::make_unique<ScriptedKeySource>();
  for (const Key key : keys) keys_->Add({key});
  keyboard_ = std::make_unique<Keyboard>(screen, *keys_);
  if (!fileSystem_) fileSystem_ = std::make_unique<NativeFileSystem>();
  files_ = std::make_unique<TextFiles>(*fileSystem_);
  services_ = std::make_unique<ConsoleServices>(ConsoleServices{screen, *keyboard_, *files_, {}});
  return *services_;
}

std::size_t DialogueFixture::KeysLeft() const { return keys_ ? keys_->KeysLeft() : 0; }

std::string Padded(std::string_view text) {
  std::string row(text.substr(0, TextScreen::kColumns));
  // The text is already cut to one row, so this can only lengthen it.
  row.resize(TextScreen::kColumns, ' ');
  return row;
}

std::string Runs(std::initializer_list<std::pair<char, int>> runs) {
  std::string text;
  for (const auto& [digit, count] : runs) text.append(static_cast<std::size_t>(count), digit);
  return text;
}

std::string Line(std::string_view text) { return std::string(text) + "\r"; }

}  // namespace kk::test
