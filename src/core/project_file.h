// The project file: a SQLite database with the tables meta, kv and blobs, written only by
// the host. Every operation either completes or throws ProjectError; every write is one
// transaction, committed before the call returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "in_use_mark.h"
#include "records.h"
#include "sqlite_db.h"

namespace tarumesa {

using Bytes = std::vector<std::uint8_t>;

struct OpenProject {
  std::string path;  // as the caller passed it, not canonicalised
  bool untitled = false;
  InUseMark mark;    // declared before `db`, so the connection closes first
  Db db;

  OpenProject(std::string p, bool u, Db d) : path(std::move(p)), untitled(u), db(std::move(d)) {}
};

constexpr std::int64_t kApplicationId = 1413567061;  // "TARU"
constexpr int kUserVersion = 1;
constexpr const char* kFormat = "tarumesa-project";

// Whether the file at `path` starts with a SQLite header carrying the program's application id
// (a project file, whatever its name).
bool has_project_header(const std::string& path);

OpenProject create_project(const std::string& path);
OpenProject open_project(const std::string& path, bool untitled);
ProjectInfo project_info(OpenProject& project);
// Entries whose namespace is `prefix` or lies below it (prefix, dot, more); "" gives all.
std::vector<Entry> project_entries(OpenProject& project, std::string_view prefix);
void put_entries(OpenProject& project, const std::vector<EntryChange>& changes);
void replace_namespace(OpenProject& project, std::string_view ns, const std::vector<KeyValue>& pairs);
void set_title(OpenProject& project, std::string_view title);
std::optional<Bytes> get_blob(OpenProject& project, std::string_view ns, std::string_view key);
// No bytes deletes the attachment.
void put_blob(OpenProject& project, std::string_view ns, std::string_view key, const Bytes* bytes);
// Copies the project to `destination` and opens the copy as a titled project.
OpenProject save_copy(OpenProject& project, const std::string& destination);

}  // namespace tarumesa
