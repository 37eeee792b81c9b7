// Peak memory of reading a large file for the page: read_file_bytes through the command handler
// and the reply that carries its bytes to the web view, over the file's size (goal: at most 1.2).
// The file is 400 MiB, the largest the command reads.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridge.h"
#include "command_handler.h"

namespace fs = std::filesystem;
using tarumesa::Bytes;
using tarumesa::CommandHandler;
using tarumesa::Headers;
using tarumesa::Response;

namespace {

// Resident memory now, in bytes.
long long resident_now() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return 0;
}

// Highest resident memory of the process so far, in bytes.
long long resident_peak() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<long long>(use.ru_maxrss) * 1024;
}

std::string json_text(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

int main() {
  const std::uintmax_t size = 400ull * 1024 * 1024;
  char dir_template[] = "/tmp/tarumesa-bench-read-XXXXXX";
  if (!::mkdtemp(dir_template)) return 1;
  const fs::path dir = dir_template;
  const fs::path file = dir / "model.ifc";
  {
    // Every page of the file carries data, so that reading it touches every page of the buffer.
    std::ofstream out(file, std::ios::binary);
    std::string block(1 << 20, 'x');
    for (std::uintmax_t i = 0; i < size / block.size(); ++i) out.write(block.data(), block.size());
  }

  long long peak_over = 0;
  {
    CommandHandler handler(tarumesa::HostConfig{(dir / "data").string(), {"bench"}});
    const std::string args = "{\"path\":" + json_text(file.string()) + "}";
    const Bytes body(args.begin(), args.end());
    const long long before = resident_now();
    Response r = handler.handle("read_file_bytes", body, Headers{});
    if (r.kind != Response::Kind::Bytes || r.bytes.size() != size) {
      std::fprintf(stderr, "read failed: %s\n", r.text.c_str());
      return 1;
    }
    tarumesa::platform::HttpReply reply = tarumesa::platform::reply_for(std::move(r));
    if (reply.raw.size() != size) return 1;
    
    peak_over = resident_peak() - before;
  }
  fs::remove_all(dir);
  const double ratio = static_cast<double>(peak_over) / static_cast<double>(size);
  std::printf("read_file_bytes of %.0f MiB to the page's reply: peak memory %.0f MiB = %.2f x file size (goal <= 1.2)\n",
              size / 1048576.0, peak_over / 1048576.0, ratio);
  return ratio <= 1.2 ? 0 : 1;
}
