#include "json_glue.h"

#include <nlohmann/json.hpp>

#include "command_handler.h"
#include "host_error.h"
#include "json_reader.h"

namespace tarumesa {

using nlohmann::ordered_json;

namespace {

[[noreturn]] void refuse(const std::string& what) {
  throw HostError("Argumen tidak valid: " + what);
}

// Texts read from a project file are written out even when they are not valid UTF-8.
std::string dump(const ordered_json& j, int indent = -1) {
  return j.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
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
  JsonValue root;
};

Args::Args(const std::vector<std::uint8_t>& body) : impl_(std::make_unique<Impl>()) {
  auto root = read_json(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!root || !root->is(JsonValue::Type::Object)) refuse("argumen perintah harus berupa objek JSON.");
  impl_->root = std::move(*root);
}

Args::~Args() = default;
Args::Args(Args&&) noexcept = default;

std::string Args::text(const char* name) {
  JsonValue* v = impl_->root.find(name);
  if (!v || !v->is(JsonValue::Type::String)) refuse(std::string(name) + " harus berupa teks.");
  return std::move(v->text);
}

std::string Args::path(const char* name) {
  std::string p = text(name);
  if (p.find('\0') != std::string::npos) refuse(std::string(name) + " berisi karakter NUL.");
  return p;
}

bool Args::boolean(const char* name) {
  JsonValue* v = impl_->root.find(name);
  if (!v || !v->is(JsonValue::Type::Bool)) refuse(std::string(name) + " harus berupa nilai true atau false.");
  return v->boolean;
}

std::vector<EntryChange> Args::entry_changes(const char* name) {
  const std::string wrong = std::string(name) + " harus berupa daftar entri {ns, key, value}.";
  JsonValue* list = impl_->root.find(name);
  if (!list || !list->is(JsonValue::Type::Array)) refuse(wrong);
  std::vector<EntryChange> out;
  out.reserve(list->items.size());
  for (JsonValue& e : list->items) {
    JsonValue* ns = e.find("ns");
    JsonValue* key = e.find("key");
    JsonValue* value = e.find("value");
    if (!ns || !ns->is(JsonValue::Type::String) || !key || !key->is(JsonValue::Type::String) || !value ||
        !(value->is(JsonValue::Type::String) || value->is(JsonValue::Type::Null))) {
      refuse(wrong);
    }
    EntryChange c{std::move(ns->text), std::move(key->text), std::nullopt};
    if (value->is(JsonValue::Type::String)) c.value = std::move(value->text);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<KeyValue> Args::pairs(const char* name) {
  const std::string wrong = std::string(name) + " harus berupa daftar pasangan teks [key, value].";
  JsonValue* list = impl_->root.find(name);
  if (!list || !list->is(JsonValue::Type::Array)) refuse(wrong);
  std::vector<KeyValue> out;
  out.reserve(list->items.size());
  for (JsonValue& p : list->items) {
    if (!p.is(JsonValue::Type::Array) || p.items.size() != 2 || !p.items[0].is(JsonValue::Type::String) ||
        !p.items[1].is(JsonValue::Type::String)) {
      refuse(wrong);
    }
    out.emplace_back(std::move(p.items[0].text), std::move(p.items[1].text));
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
  auto root = read_json(text);
  if (!root || !root->is(JsonValue::Type::Array)) return {};
  std::vector<Recent> out;
  for (const JsonValue& item : root->items) {
    const JsonValue* path = item.find("path");
    const JsonValue* title = item.find("title");
    const JsonValue* opened = item.find("opened");
    const JsonValue* exists = item.find("exists");
    if (!path || !path->is(JsonValue::Type::String) || !title || !title->is(JsonValue::Type::String) || !opened ||
        !opened->integer() || !exists || !exists->is(JsonValue::Type::Bool)) {
      return {};
    }
    out.push_back({path->text, title->text, *opened->integer(), exists->boolean});
  }
  return out;
}

}  // namespace tarumesa
