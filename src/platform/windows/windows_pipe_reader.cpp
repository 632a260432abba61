#include "platform/windows/windows_pipe_reader.h"

#include <mutex>

#include "platform/windows/windows_api.h"

namespace kk {

struct PipeReader::Shared {
  HANDLE input = nullptr;
  HANDLE arrival = nullptr;
  std::mutex lock;
  std::string bytes;  // read, not yet taken
  bool ended = false;

  ~Shared() {
    if (arrival != nullptr) CloseHandle(arrival);
  }

  void Arrived(const char* data, std::size_t count, bool end) {
    {
      const std::lock_guard<std::mutex> guard(lock);
      if (count > 0) bytes.append(data, count);
      ended = ended || end;
    }
    SetEvent(arrival);
  }
};

namespace {

// The thread's own reference keeps the shared state alive while it reads.
DWORD WINAPI ReadUntilEnd(LPVOID parameter) {
  const std::unique_ptr<std::shared_ptr<PipeReader::Shared>> owner(
      static_cast<std::shared_ptr<PipeReader::Shared>*>(parameter));
  PipeReader::Shared& shared = **owner;
  char buffer[4096];
  for (;;) {
    DWORD got = 0;
    // A pipe whose writer closed reports ERROR_BROKEN_PIPE; any failure ends
    // the input, as a hung-up terminal does.
    if (!ReadFile(shared.input, buffer, sizeof buffer, &got, nullptr) || got == 0) {
      shared.Arrived(buffer, 0, true);
      return 0;
    }
    shared.Arrived(buffer, got, false);
  }
}

}  // namespace

PipeReader::PipeReader(void* input) : shared_(std::make_shared<Shared>()) {
  shared_->input = input;
  shared_->arrival = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  auto* reference = new std::shared_ptr<Shared>(shared_);
  const HANDLE thread = CreateThread(nullptr, 0, ReadUntilEnd, reference, 0, nullptr);
  if (thread == nullptr) {
    delete reference;
    shared_->Arrived(nullptr, 0, true);  // no thread to read: no input
    return;
  }
  CloseHandle(thread);
}

PipeReader::~PipeReader() = default;

void* PipeReader::ArrivalEvent() const noexcept { return shared_->arrival; }

bool PipeReader::TakeBytes(std::string& bytes) {
  const std::lock_guard<std::mutex> guard(shared_->lock);
  bytes.swap(shared_->bytes);
  shared_->bytes.clear();
  return shared_->ended;
}

}  // namespace kk
