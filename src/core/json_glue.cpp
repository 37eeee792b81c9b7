#include "json_glue.h"

#include <nlohmann/json.hpp>

#include "command_handler.h"
#include "host_error.h"

namespace tarumesa {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

[[noreturn]] void refuse(const std::string& what) {
  throw HostError("Argumen tidak valid: " + what);
}

// Texts read from a project file are written out even when they are not valid UTF-8.
std::string dump(const ordered_json& j, int indent = -1) {
  return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

ordered_json info_json(const ProjectInfo& info) {
  ordered_json j;
  j["path"] = info.path;
  j["title"] = info.title;
  j["untitled"] = info.untitled;
  j["created"] = info.created;
  j["updated"] = info.updated;
  j["app_version"] = info.app_version;
  j["entries"] = info.entries;
  return j;
}

ordered_json recent_json(const std::vector<Recent>& items) {
  ordered_json list = ordered_json::array();
  for (const Recent& r : items) {
    ordered_json j;
    j["path"] = r.path;
    j["title"] = r.title;
    j["opened"] = r.opened;
    j["exists"] = r.exists;
    list.push_back(std::move(j));
  }
  return list;
}

}  // namespace

struct Args::Impl {
  json root;
};

Args::Args(const std::vector<std::uint8_t>& body) : impl_(std::make_unique<Impl>()) {
  impl_->root = json::parse(body.begin(), body.end(), nullptr, false);
  if (!impl_->root.is_object()) refuse("argumen perintah harus berupa objek JSON.");
}

Args::~Args() = default;
Args::Args(Args&&) noexcept = default;

std::string Args::text(const char* name) {
  auto it = impl_->root.find(name);
  if (it == impl_->root.end() || !it->is_string()) refuse(std::string(name) + " harus berupa teks.");
  return std::move(it->get_ref<std::string&>());
}

std::string Args::path(const char* name) {
  std::string p = text(name);
  if (p.find('\0') != std::string::npos) refuse(std::string(name) + " berisi karakter NUL.");
  return p;
}

bool Args::boolean(const char* name) {
  auto it = impl_->root.find(name);
  if (it == impl_->root.end() || !it->is_boolean()) {
    refuse(std::string(name) + " harus berupa nilai true atau false.");
  }
  return it->get<bool>();
}

std::vector<EntryChange> Args::entry_changes(const char* name) {
  const std::string wrong = std::string(name) + " harus berupa daftar entri {ns, key, value}.";
  auto it = impl_->root.find(name);
  if (it == impl_->root.end() || !it->is_array()) refuse(wrong);
  std::vector<EntryChange> out;
  out.reserve(it->size());
  for (json& e : *it) {
    if (!e.is_object()) refuse(wrong);
    auto ns = e.find("ns");
    auto key = e.find("key");
    auto value = e.find("value");
    if (ns == e.end() || !ns->is_string() || key == e.end() || !key->is_string() ||
        value == e.end() || !(value->is_string() || value->is_null())) {
      refuse(wrong);
    }
    EntryChange c{std::move(ns->get_ref<std::string&>()), std::move(key->get_ref<std::string&>()), {}};
    if (value->is_string()) c.value = std::move(value->get_ref<std::string&>());
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<KeyValue> Args::pairs(const char* name) {
  const std::string wrong = std::string(name) + " harus berupa daftar pasangan teks [key, value].";
  auto it = impl_->root.find(name);
  if (it == impl_->root.end() || !it->is_array()) refuse(wrong);
  std::vector<KeyValue> out;
  out.reserve(it->size());
  for (json& p : *it) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) refuse(wrong);
    out.emplace_back(std::move(p[0].get_ref<std::string&>()), std::move(p[1].get_ref<std::string&>()));
  }
  return out;
}

std::string to_json(const ProjectInfo& info) { return dump(info_json(info)); }

std::string to_json(const std::vector<Entry>& entries) {
  ordered_json list = ordered_json::array();
  for (const Entry& e : entries) {
    ordered_json j;
    j["ns"] = e.ns;
    j["key"] = e.key;
    j["value"] = e.value;
    list.push_back(std::move(j));
  }
  return dump(list);
}

std::string to_json(const StartupState& state) {
  ordered_json j;
  j["version"] = kAppVersion;
  j["recent"] = recent_json(state.recent);
  ordered_json recovery = ordered_json::array();
  for (const ProjectInfo& info : state.recovery) recovery.push_back(info_json(info));
  j["recovery"] = std::move(recovery);
  j["open_path"] = state.open_path ? ordered_json(*state.open_path) : ordered_json(nullptr);
  return dump(j);
}

std::string recent_to_json(const std::vector<Recent>& items) { return dump(recent_json(items), 2); }

std::vector<Recent> recent_from_json(std::string_view text) {
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (!root.is_array()) return {};
  std::vector<Recent> out;
  for (const json& item : root) {
    if (!item.is_object()) return {};
    auto path = item.find("path");
    auto title = item.find("title");
    auto opened = item.find("opened");
    auto exists = item.find("exists");
    if (path == item.end() || !path->is_string() || title == item.end() || !title->is_string() ||
        opened == item.end() || !opened->is_number_integer() || exists == item.end() ||
        !exists->is_boolean()) {
      return {};
    }
    out.push_back({path->get<std::string>(), title->get<std::string>(),
                   opened->get<std::int64_t>(), exists->get<bool>()});
  }
  return out;
}

}  // namespace tarumesa
