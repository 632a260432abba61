#include "dialogue/dialogue_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialogue/main_flow.h"

namespace kk::test {
namespace {

std::vector<Key> KeysOfBytes(std::string_view bytes) {
  std::vector<Key> keys;
  for (const char byte : bytes) keys.push_back(Key{static_cast<std::uint8_t>(byte), false});
  return keys;
}

}  // namespace

void DialogueFixture::SetUp() {
  previousFolder_ = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(folder_.Path().c_str()), 0);
  screen.SetObserver(&beeps_);
}

void DialogueFixture::TearDown() {
  services_.reset();
  files_.reset();
  screen.SetObserver(nullptr);
  ASSERT_EQ(chdir(previousFolder_.c_str()), 0);
}

void DialogueFixture::WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string DialogueFixture::ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool DialogueFixture::FileExists(const std::string& name) { return std::filesystem::exists(name); }

std::vector<std::string> DialogueFixture::DirectoryOrder() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

int DialogueFixture::RunWithKeys(std::string_view keys) { return RunWithKeys(KeysOfBytes(keys)); }

int DialogueFixture::RunWithKeys(const std::vector<Key>& keys) {
  return RunMainFlow(Services(keys));
}

ConsoleServices& DialogueFixture::Services(std::string_view keys) {
  return Services(KeysOfBytes(keys));
}

ConsoleServices& DialogueFixture::Services(const std::vector<Key>& keys) {
  services_.reset();
  files_.reset();
  keyboard_.reset();
  keys_ = std::make_unique<ScriptedKeySource>();
  for (const Key key : keys) keys_->Add({key});
  keyboard_ = std::make_unique<Keyboard>(screen, *keys_);
  if (!fileSystem_) fileSystem_ = std::make_unique<PosixFileSystem>();
  files_ = std::make_unique<TextFiles>(*fileSystem_);
  services_ = std::make_unique<ConsoleServices>(ConsoleServices{screen, *keyboard_, *files_});
  return *services_;
}

std::size_t DialogueFixture::KeysLeft() const { return keys_ ? keys_->KeysLeft() : 0; }

std::string Padded(std::string_view text) {
  std::string row(text.substr(0, TextScreen::kColumns));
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
