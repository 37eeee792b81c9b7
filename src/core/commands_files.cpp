// Start-up state, recovery files, the recent list, and the plain file transfer of the pages.
#include <algorithm>

#include "command_line.h"
#include "commands.h"
#include "file_write.h"
#include "in_use_mark.h"

namespace tarumesa {
namespace {

const Response kNull = Response::json("null");

constexpr std::uint64_t kReadLimit = 400ull * 1024 * 1024;

// The recovery files that hold data, newest change first. Empty files are abandoned new
// projects and are deleted; files that cannot be opened are left alone (they may belong to a
// newer version or be briefly locked); files another instance holds open are left out.
std::vector<ProjectInfo> scan_recovery(const CommandContext& ctx, const std::optional<std::string>& current) {
  std::vector<ProjectInfo> found;
  std::error_code ec;
  fs::path folder;
  try {
    folder = recovery_folder(ctx.data_dir);
  } catch (const fs::filesystem_error&) {
    return found;
  }
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() != ".tarumesa") continue;
    const std::string path = path_text(file);
    if (current && same_file(to_path(*current), file)) continue;
    if (InUseMark::held(path)) continue;
    ProjectInfo info;
    try {
      OpenProject project = open_project(path, true);
      info = project_info(project);
    } catch (const HostError&) {
      continue;
    }
    if (info.entries > 0) {
      found.push_back(std::move(info));
    } else {
      std::error_code ignored;
      fs::remove(file, ignored);
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const ProjectInfo& a, const ProjectInfo& b) { return a.updated > b.updated; });
  return found;
}

// Reads a whole regular file of at most kReadLimit bytes into one buffer of the file's size, so
// that the peak is the file once: the end is found by a read into a small buffer on the stack,
// and only a file that grew since it was measured makes the buffer grow.
Bytes read_whole_file(const std::string& path) {
  sys::InputFile file;
  if (std::error_code ec = file.open(to_path(path))) fail_with_system_text(ec);
  bool regular = false;
  std::uint64_t size = 0;
  if (std::error_code ec = file.stat(regular, size)) fail_with_system_text(ec);
  if (!regular) throw HostError("Bukan file.");
  if (size > kReadLimit) throw HostError("File terlalu besar (maksimal 400 MB).");
  auto read_some = [&file](std::uint8_t* into, std::size_t room) -> std::size_t {
    std::size_t got = 0;
    if (std::error_code ec = file.read(into, room, got)) fail_with_system_text(ec);
    return got;
  };
  Bytes bytes(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    std::size_t n = read_some(bytes.data() + filled, bytes.size() - filled);
    if (n == 0) break;
    filled += n;
  }
  if (filled < bytes.size()) {
    bytes.resize(filled);  // shrank since it was measured
    return bytes;
  }
  // A file that grew since it was measured is read on, up to the limit.
  std::uint8_t more[64 * 1024];
  for (;;) {
    std::size_t n = read_some(more, sizeof more);
    if (n == 0) break;
    if (bytes.size() + n > kReadLimit) throw HostError("File terlalu besar (maksimal 400 MB).");
    bytes.insert(bytes.end(), more, more + n);
  }
  return bytes;
}

}  // namespace

Response app_startup(CommandContext& ctx, const Request&) {
  StartupState state;
  state.recent = ctx.recent.read();
  for (Recent& r : state.recent) r.exists = is_existing_file(to_path(r.path));
  state.recovery = scan_recovery(ctx, ctx.state.current_path());
  state.open_path = command_line_project(ctx.argv);
  return Response::json(to_json(state));
}

Response recovery_discard(CommandContext& ctx, const Request& req) {
  std::string path = req.args().path("path");
  fs::path folder, file;
  try {
    folder = fs::canonical(recovery_folder(ctx.data_dir));
    file = fs::canonical(to_path(path));
  } catch (const fs::filesystem_error& e) {
    fail_with_system_text(e.code());
  }
  if (!lies_inside(folder, file)) throw HostError("Hanya file pemulihan yang bisa dibuang dari sini.");
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) fail_with_system_text(ec);
  return kNull;
}

Response recent_remove(CommandContext& ctx, const Request& req) {
  ctx.recent.remove(req.args().text("path"));
  return kNull;
}

Response export_write(CommandContext&, const Request& req) {
  if (!req.raw()) throw HostError("Data ekspor tidak valid.");
  std::string decoded = req.decoded_header("x-path", "Lokasi file tidak ada.");
  fs::path target = to_path(decoded);
  fs::path name = target.filename();
  if (decoded.find('\0') != std::string::npos || name.empty() || name == "." || name == "..") {
    throw HostError("Lokasi file tidak valid.");
  }
  write_file_replacing(target, req.body);
  return kNull;
}

Response read_file_bytes(CommandContext&, const Request& req) {
  std::string path = req.args().path("path");
  std::error_code ec;
  fs::file_status status = fs::status(to_path(path), ec);
  if (ec) fail_with_system_text(ec);
  // Folders, devices and pipes are not read: only a regular file has a known end.
  if (!fs::is_regular_file(status)) throw HostError("Bukan file.");
  return Response::raw(read_whole_file(path));
}

}  // namespace tarumesa
