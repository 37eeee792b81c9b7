/*
 * Keeps one program per name. A named mutex tells the first start from later ones, and the first
 * start listens on a named pipe whose messages are JSON arrays of strings. The listening thread
 * serves one client at a time on a fresh pipe instance, passes the parsed arguments to the
 * receiver and writes back, in decimal, the window number it returns. A later start sends its
 * arguments with hand_over and reads that number. listen and the destructor share the stop event,
 * which is signalled before the thread is joined.
 */
#include "instance_channel.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include <nlohmann/json.hpp>

#include "win_text.h"

namespace tarumesa::platform::win {
namespace {

// The largest message in either direction; reading stops once a message grows past it.
constexpr DWORD kMessageLimit = 64 * 1024;

}  // namespace

std::wstring channel_name(const std::string& data_dir) {
  std::wstring folder = sys::wide_from_utf8(data_dir);
  CharLowerBuffW(folder.data(), static_cast<DWORD>(folder.size()));
  std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
  for (const wchar_t c : folder) {
    digest = (digest ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
  }
  wchar_t hex[17];
  // The digest prints as exactly 16 zero-padded hex digits, so every channel name has the same
  // length.
  swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(digest));
  return L"id.tarumesa.ciptakarya-" + std::wstring(hex);
}

InstanceChannel::InstanceChannel(const std::wstring& name) : pipe_(L"\\\\.\\pipe\\" + name) {
  mutex_ = CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
  // GetLastError is read right after CreateMutexW, which reports ERROR_ALREADY_EXISTS when the
  // name already exists; a failed call also leaves first_ false. The handle stays open for this
  // object's life so that later starts see the mutex.
  first_ = mutex_ && GetLastError() != ERROR_ALREADY_EXISTS;
}

InstanceChannel::~InstanceChannel() {
  if (listener_.joinable()) {
    // The thread waits on stop_ while no client is connected, so setting it ends the loop; the
    // handles are closed only after the join.
    SetEvent(stop_);
    listener_.join();
  }
  if (stop_) CloseHandle(stop_);
  if (mutex_) CloseHandle(mutex_);
}

void InstanceChannel::listen(Receiver receive) {
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  listener_ = std::thread([this, receive = std::move(receive)] {
    HANDLE connected = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Each pass makes one pipe instance, serves at most one client on it and closes it. Only the
    // first pass demands to be the first instance of the name, and a failed creation ends the
    // thread.
    for (bool first_instance = true;; first_instance = false) {
      // The first pipe instance is ours alone: nobody else can have made one of this name
      // before us and listen in our place. Only this machine's programs may connect.
      const DWORD mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first_instance ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
      HANDLE pipe = CreateNamedPipeW(pipe_.c_str(), mode,
                                     PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                     1, kMessageLimit, kMessageLimit, 0, nullptr);
      if (pipe == INVALID_HANDLE_VALUE) break;
      OVERLAPPED overlapped{};
      overlapped.hEvent = connected;
      ResetEvent(connected);
      // ERROR_PIPE_CONNECTED means a client connected between creating the pipe and connecting it,
      // which counts as ready.
      bool ready = ConnectNamedPipe(pipe, &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED;
      if (!ready && GetLastError() == ERROR_IO_PENDING) {
        HANDLE events[] = {stop_, connected};
        // stop_ is first in the array, so a stop signalled together with a connection wins and the
        // thread ends.
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
          CancelIo(pipe);
          CloseHandle(pipe);
          break;
        }
        DWORD ignored = 0;
        ready = GetOverlappedResult(pipe, &overlapped, &ignored, FALSE);
      }
      if (ready) {
        // Reads and writes block; the event only serves the overlapped handle's calls.
        OVERLAPPED io{};
        io.hEvent = connected;
        std::string message;
        char chunk[4096];
        for (;;) {
          DWORD got = 0;
          ResetEvent(connected);
          BOOL ok = ReadFile(pipe, chunk, sizeof chunk, nullptr, &io);
          if (!ok && GetLastError() == ERROR_IO_PENDING) ok = GetOverlappedResult(pipe, &io, &got, TRUE);
          else if (ok) GetOverlappedResult(pipe, &io, &got, FALSE);
          // In message mode, ERROR_MORE_DATA means the message is longer than the chunk: the part
          // read is kept and the loop reads on.
          if (ok || GetLastError() == ERROR_MORE_DATA) message.append(chunk, got);
          if (ok || GetLastError() != ERROR_MORE_DATA || message.size() > kMessageLimit) break;
        }
        std::uintptr_t window = 0;
        // Parsing without exceptions yields a discarded value for bad JSON, which is not an array,
        // so anything but an array of strings gets the answer 0 without calling receive.
        const auto args = nlohmann::json::parse(message, nullptr, false);
        if (args.is_array() && std::all_of(args.begin(), args.end(), [](const auto& a) { return a.is_string(); })) {
          window = receive(args.get<std::vector<std::string>>());
        }
        const std::string answer = std::to_string(window);
        DWORD written = 0;
        ResetEvent(connected);
        if (!WriteFile(pipe, answer.data(), static_cast<DWORD>(answer.size()), nullptr, &io) &&
            GetLastError() == ERROR_IO_PENDING) {
          GetOverlappedResult(pipe, &io, &written, TRUE);
        }
        // Flushing waits until the client has read the answer, which the disconnect would
        // otherwise discard.
        FlushFileBuffers(pipe);
        DisconnectNamedPipe(pipe);
      }
      CloseHandle(pipe);
    }
    CloseHandle(connected);
  });
}

std::optional<std::uintptr_t> InstanceChannel::hand_over(const std::vector<std::string>& args) const {
  const std::string message = nlohmann::json(args).dump();
  // The first program may be busy answering another start, or still making its pipe.
  for (int attempt = 0; attempt < 50; ++attempt) {
    char answer[64];
    DWORD got = 0;
    // CallNamedPipeW connects, writes the message, reads the answer and closes in one call; one
    // byte of the buffer is held back for the terminator added below.
    if (CallNamedPipeW(pipe_.c_str(), const_cast<char*>(message.data()), static_cast<DWORD>(message.size()), answer,
                       sizeof answer - 1, &got, 2000)) {
      answer[got] = '\0';
      return static_cast<std::uintptr_t>(std::strtoull(answer, nullptr, 10));
    }
    Sleep(100);
  }
  return std::nullopt;
}

}  // namespace tarumesa::platform::win
