/*
 * Turns command bodies into typed arguments and project records into JSON text. Args parses the
 * body once with read_json and keeps the document. Each reader looks up a member of the root
 * object and either returns it or throws a HostError through refuse. The writers build JSON by
 * hand in a fixed member order and pass every text through append_json_string. The recent list has
 * an indented form for its file and a compact form inside the startup state; recent_from_json
 * reads the file form back and drops the whole list when any item is bad.
 */
#include "json_glue.h"

#include "command_handler.h"
#include "host_error.h"
#include "json_reader.h"
#include "json_writer.h"

namespace tarumesa {

namespace {

// Puts the common prefix on every argument error; [[noreturn]] lets callers use it as the end of a
// check.
[[noreturn]] void refuse(const std::string& what) {
  throw HostError("Argumen tidak valid: " + what);
}

void put_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

void put_info(std::string& out, const ProjectInfo& info) {
  out += "{\"path\":";
  append_json_string(out, info.path);
  out += ",\"title\":";
  append_json_string(out, info.title);
  out += ",\"untitled\":";
  put_bool(out, info.untitled);
  // Times are written as plain decimal integers.
  out += ",\"created\":" + std::to_string(info.created);
  out += ",\"updated\":" + std::to_string(info.updated);
  out += ",\"app_version\":";
  append_json_string(out, info.app_version);
  out += ",\"entries\":" + std::to_string(info.entries) + "}";
}

// One recent item; `pretty` gives the recent file's indented form (an item inside a list).
void put_recent(std::string& out, const Recent& r, bool pretty) {
  // In the pretty form an item reads "  {", then "    \"path\": ..." on the next line, with each
  // member on its own line.
  const char* open = pretty ? "  {\n    \"path\": " : "{\"path\":";
  const char* sep = pretty ? ",\n    " : ",";
  const char* colon = pretty ? "\": " : "\":";
  out += open;
  append_json_string(out, r.path);
  out += std::string(sep) + "\"title" + colon;
  append_json_string(out, r.title);
  out += std::string(sep) + "\"opened" + colon + std::to_string(r.opened);
  out += std::string(sep) + "\"exists" + colon;
  put_bool(out, r.exists);
  out += pretty ? "\n  }" : "}";
}

void put_recent_list(std::string& out, const std::vector<Recent>& items, bool pretty) {
  // An empty list is "[]" in both forms, rather than a pretty "[" and "]" with blank lines
  // between.
  if (items.empty()) {
    out += "[]";
    return;
  }
  out += pretty ? "[\n" : "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += pretty ? ",\n" : ",";
    put_recent(out, items[i], pretty);
  }
  out += pretty ? "\n]" : "]";
}

}  // namespace

struct Args::Impl {
  JsonDocument doc;
};

Args::Args(const std::vector<std::uint8_t>& body) {
  // The body bytes are read as text unchanged; read_json refuses any that are not UTF-8.
  auto doc = read_json(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!doc || !doc->root.is(JsonValue::Type::Object)) refuse("isi perintah harus berupa objek JSON.");
  // The document owns its heap buffer, so the texts viewed by entry_changes stay valid when Args
  // is moved.
  impl_ = std::make_unique<Impl>(Impl{std::move(*doc)});
}

Args::~Args() = default;
Args::Args(Args&&) noexcept = default;

std::string Args::text(const char* name) {
  // find takes the last member when a name repeats, so {"a":"x","a":"y"} reads "y".
  JsonValue* v = impl_->doc.root.find(name);
  if (!v || !v->is(JsonValue::Type::String)) refuse(std::string(name) + " harus berupa teks.");
  return std::string(v->text);
}

std::string Args::path(const char* name) {
  std::string p = text(name);
  if (p.find('\0') != std::string::npos) refuse(std::string(name) + " berisi karakter NUL.");
  return p;
}

bool Args::boolean(const char* name) {
  JsonValue* v = impl_->doc.root.find(name);
  if (!v || !v->is(JsonValue::Type::Bool)) refuse(std::string(name) + " harus berupa nilai true atau false.");
  return v->boolean;
}

std::vector<EntryChange> Args::entry_changes(const char* name) {
  const std::string wrong = std::string(name) + " harus berupa daftar entri {ns, key, value}.";
  JsonValue* list = impl_->doc.root.find(name);
  if (!list || !list->is(JsonValue::Type::Array)) refuse(wrong);
  std::vector<EntryChange> out;
  out.reserve(list->items.size());
  for (JsonValue& e : list->items) {
    JsonValue* ns = e.find("ns");
    JsonValue* key = e.find("key");
    JsonValue* value = e.find("value");
    // The value may be a text or null. A null becomes a change with no value; a number or a
    // missing value refuses the whole list.
    if (!ns || !ns->is(JsonValue::Type::String) || !key || !key->is(JsonValue::Type::String) || !value ||
        !(value->is(JsonValue::Type::String) || value->is(JsonValue::Type::Null))) {
      refuse(wrong);
    }
    // ns and key stay views into the document's buffer rather than copies.
    EntryChange c{ns->text, key->text, std::nullopt};
    if (value->is(JsonValue::Type::String)) c.value = value->text;
    out.push_back(c);
  }
  return out;
}

std::vector<KeyValue> Args::pairs(const char* name) {
  const std::string wrong = std::string(name) + " harus berupa daftar pasangan teks [key, value].";
  JsonValue* list = impl_->doc.root.find(name);
  if (!list || !list->is(JsonValue::Type::Array)) refuse(wrong);
  std::vector<KeyValue> out;
  out.reserve(list->items.size());
  for (JsonValue& p : list->items) {
    if (!p.is(JsonValue::Type::Array) || p.items.size() != 2 || !p.items[0].is(JsonValue::Type::String) ||
        !p.items[1].is(JsonValue::Type::String)) {
      refuse(wrong);
    }
    out.emplace_back(p.items[0].text, p.items[1].text);
  }
  return out;
}

std::string to_json(const ProjectInfo& info) {
  std::string out;
  put_info(out, info);
  return out;
}

std::string to_json(const std::vector<Entry>& entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ",";
    out += "{\"ns\":";
    append_json_string(out, entries[i].ns);
    out += ",\"key\":";
    append_json_string(out, entries[i].key);
    out += ",\"value\":";
    append_json_string(out, entries[i].value);
    out += "}";
  }
  out += "]";
  return out;
}

std::string to_json(const StartupState& state) {
  std::string out = "{\"version\":";
  append_json_string(out, kAppVersion);
  out += ",\"recent\":";
  put_recent_list(out, state.recent, false);
  out += ",\"recovery\":[";
  for (std::size_t i = 0; i < state.recovery.size(); ++i) {
    if (i) out += ",";
    put_info(out, state.recovery[i]);
  }
  // open_path is written as JSON null when absent.
  out += "],\"open_path\":";
  if (state.open_path) {
    append_json_string(out, *state.open_path);
  } else {
    out += "null";
  }
  out += "}";
  return out;
}

std::string recent_to_json(const std::vector<Recent>& items) {
  std::string out;
  put_recent_list(out, items, true);
  return out;
}

std::vector<Recent> recent_from_json(std::string_view text) {
  auto doc = read_json(text);
  // Any failure returns an empty list rather than an error, so a damaged recent file just starts
  // the list afresh.
  if (!doc || !doc->root.is(JsonValue::Type::Array)) return {};
  std::vector<Recent> out;
  for (const JsonValue& item : doc->root.items) {
    const JsonValue* path = item.find("path");
    const JsonValue* title = item.find("title");
    const JsonValue* opened = item.find("opened");
    const JsonValue* exists = item.find("exists");
    if (!path || !path->is(JsonValue::Type::String) || !title || !title->is(JsonValue::Type::String) || !opened ||
        !opened->integer() || !exists || !exists->is(JsonValue::Type::Bool)) {
      return {};
    }
    out.push_back({std::string(path->text), std::string(title->text), *opened->integer(), exists->boolean});
  }
  return out;
}

}  // namespace tarumesa
