// The commands that create, open, save, close, read and write the current project.
#include <system_error>

#include "clock.h"
#include "commands.h"

namespace tarumesa {
namespace {

// One shared "null" response for commands with no result: the writes, and close even when no
// project was open.
const Response kNull = Response::json("null");

// Untitled means: the file lies inside the recovery folder (both paths resolved).
bool in_recovery_folder(const CommandContext& ctx, const std::string& path) {
  // canonical_path gives nothing for a path that does not resolve, so a missing file or folder
  // answers false. A filesystem error also answers false, and open_project then treats the file as
  // a titled project.
  try {
    auto folder = canonical_path(recovery_folder(ctx.data_dir));
    auto file = canonical_path(to_path(path));
    return folder && file && lies_inside(*folder, *file);
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

// Names the file from the current millisecond, stepping up until a name is free. For example, at
// 1700 ms with proyek-1700 taken, the result is proyek-1701.tarumesa.
fs::path new_recovery_file(const CommandContext& ctx) {
  fs::path folder;
  try {
    folder = recovery_folder(ctx.data_dir);
  } catch (const fs::filesystem_error& e) {
    fail_with_system_text(e.code());
  }
  // Two projects created within the same millisecond get consecutive numbers.
  std::int64_t ms = now_ms();
  fs::path file;
  std::error_code ec;
  do {
    file = folder / ("proyek-" + std::to_string(ms++) + ".tarumesa");
  } while (fs::exists(fs::symlink_status(file, ec)));
  return file;
}

void make_current(CommandContext& ctx, OpenProject&& project) {
  // emplace replaces any earlier current project while the lock is held.
  ctx.state.with_lock(kPoisonedLock, [&](AppState::Current& current) { current.emplace(std::move(project)); });
}

}  // namespace

// A new project lives in a fresh recovery file and is untitled until save_as. Its info is read
// before the project is moved into the state.
Response project_new(CommandContext& ctx, const Request&) {
  OpenProject project = create_project(path_text(new_recovery_file(ctx)));
  ProjectInfo info = tarumesa::project_info(project);
  make_current(ctx, std::move(project));
  return Response::json(to_json(info));
}

Response project_open(CommandContext& ctx, const Request& req) {
  std::string path = req.args().path("path");
  OpenProject project = open_project(path, in_recovery_folder(ctx, path));
  ProjectInfo info = tarumesa::project_info(project);
  make_current(ctx, std::move(project));
  // Only reached once the open has succeeded; project_new never adds to the recent list.
  ctx.recent.remember(info, now_ms());
  return Response::json(to_json(info));
}

Response project_save_as(CommandContext& ctx, const Request& req) {
  std::string destination = req.args().path("path");
  // "laporan" becomes "laporan.tarumesa", but "laporan.txt" is kept as given.
  if (!to_path(destination).has_extension()) destination += ".tarumesa";
  std::optional<std::string> earlier_recovery_file;
  // The copy is made and made current under one lock, so no other command writes between the save
  // and the switch.
  ProjectInfo info = ctx.state.with_lock(kPoisonedLock, [&](AppState::Current& current) {
    OpenProject& project = AppState::require(current);
    if (project.untitled) earlier_recovery_file = project.path;
    OpenProject copy = save_copy(project, destination);
    ProjectInfo copy_info = tarumesa::project_info(copy);
    current.emplace(std::move(copy));
    return copy_info;
  });
  // The old recovery file is removed after the lock is released, and only when it is not the
  // destination itself; otherwise the file just saved would be deleted. Errors from the removal
  // are ignored.
  if (earlier_recovery_file && !same_file(to_path(*earlier_recovery_file), to_path(info.path))) {
    std::error_code ignored;
    fs::remove(to_path(*earlier_recovery_file), ignored);
  }
  ctx.recent.remember(info, now_ms());
  return Response::json(to_json(info));
}

Response project_close(CommandContext& ctx, const Request& req) {
  bool discard = req.args().boolean("discard");
  // The project is taken out under the lock, so the state is already empty even if deleting the
  // file fails later.
  AppState::Current closing = ctx.state.with_lock(kPoisonedLock, [](AppState::Current& current) {
    AppState::Current taken = std::move(current);
    current.reset();
    return taken;
  });
  if (!closing) return kNull;
  // discard only deletes untitled projects; a saved project is just closed.
  const bool delete_file = discard && closing->untitled;
  const std::string path = closing->path;
  closing.reset();  // closes the connection before the file goes
  if (delete_file) {
    std::error_code ec;
    fs::remove(to_path(path), ec);
    // A failed delete is reported even though the project is already closed.
    if (ec) fail_with_system_text(ec);
  }
  return kNull;
}

Response project_info(CommandContext& ctx, const Request&) {
  return ctx.state.with_lock(kPoisonedLock, [](AppState::Current& current) {
    // With no project open this answers null, where the other commands fail through
    // AppState::require.
    return current ? Response::json(to_json(tarumesa::project_info(*current))) : kNull;
  });
}

Response project_entries(CommandContext& ctx, const Request& req) {
  std::string prefix = req.args().text("prefix");
  std::vector<Entry> entries = ctx.state.with_lock(kBrokenState, [&](AppState::Current& current) {
    return tarumesa::project_entries(AppState::require(current), prefix);
  });
  return Response::json(to_json(entries));
}

Response project_put(CommandContext& ctx, const Request& req) {
  Args args = req.args();
  // The changes view texts owned by `args`, so `args` is kept as a named local that lives until
  // the put is done.
  const std::vector<EntryChange> changes = args.entry_changes("entries");
  ctx.state.with_lock(kBrokenState, [&](AppState::Current& current) {
    put_entries(AppState::require(current), changes);
  });
  return kNull;
}

Response project_replace_ns(CommandContext& ctx, const Request& req) {
  Args args = req.args();
  std::string ns = args.text("ns");
  std::vector<KeyValue> pairs = args.pairs("entries");
  ctx.state.with_lock(kBrokenState, [&](AppState::Current& current) {
    replace_namespace(AppState::require(current), ns, pairs);
  });
  return kNull;
}

Response project_set_title(CommandContext& ctx, const Request& req) {
  std::string title = req.args().text("title");
  ProjectInfo info = ctx.state.with_lock(kBrokenState, [&](AppState::Current& current) {
    OpenProject& project = AppState::require(current);
    set_title(project, title);
    return tarumesa::project_info(project);
  });
  // The recent list is updated after the state lock is released.
  ctx.recent.retitle(info.path, info.title);
  return kNull;
}

Response project_put_blob(CommandContext& ctx, const Request& req) {
  std::string ns = req.decoded_header("x-ns", "Header x-ns tidak ada.");
  std::string key = req.decoded_header("x-key", "Header x-key tidak ada.");
  // Anything but a raw body (the pages send null) deletes the attachment.
  const Bytes* bytes = req.raw() ? &req.body : nullptr;
  ctx.state.with_lock(kBrokenState, [&](AppState::Current& current) {
    put_blob(AppState::require(current), ns, key, bytes);
  });
  return kNull;
}

Response project_get_blob(CommandContext& ctx, const Request& req) {
  Args args = req.args();
  std::string ns = args.text("ns");
  std::string key = args.text("key");
  std::optional<Bytes> bytes = ctx.state.with_lock(kBrokenState, [&](AppState::Current& current) {
    return get_blob(AppState::require(current), ns, key);
  });
  // A missing attachment gives an empty body, the same as an empty attachment.
  return Response::raw(bytes ? std::move(*bytes) : Bytes());
}

}  // namespace tarumesa
