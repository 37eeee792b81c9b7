/*
 * Turns the JSON bodies of the platform commands into typed requests, and their results back into
 * JSON. Each parser first requires a JSON object through parse_object, then checks field types and
 * stops at the first problem, leaving an Indonesian message in error. Optional fields that are
 * absent or null keep their defaults. optional_text and text_list hold the field rules shared by
 * the dialog and folder requests.
 */
#include "platform_args.h"

#include <nlohmann/json.hpp>

namespace tarumesa::platform {
namespace {

using nlohmann::json;

std::optional<json> parse_object(const Bytes& body, std::string& error) {
  // With exceptions off, malformed input gives a discarded value instead of a throw.
  json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "Argumen tidak valid: harus berupa objek JSON.";
    return std::nullopt;
  }
  return j;
}

bool optional_text(const json& j, const char* key, std::string& out, std::string& error) {
  if (!j.contains(key) || j[key].is_null()) return true;
  if (!j[key].is_string()) {
    error = std::string("Argumen tidak valid: ") + key + " harus berupa teks.";
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

// If a later element is not a string, the strings before it have already been appended to out.
bool text_list(const json& j, const char* key, std::vector<std::string>& out, std::string& error) {
  if (!j.is_array()) {
    error = std::string("Argumen tidak valid: ") + key + " harus berupa daftar teks.";
    return false;
  }
  for (const auto& e : j) {
    if (!e.is_string()) {
      error = std::string("Argumen tidak valid: ") + key + " harus berupa daftar teks.";
      return false;
    }
    out.push_back(e.get<std::string>());
  }
  return true;
}

}  // namespace

std::optional<DialogRequest> parse_dialog_request(const Bytes& body, std::string& error) {
  auto j = parse_object(body, error);
  if (!j) return std::nullopt;
  DialogRequest req;
  if (!optional_text(*j, "defaultPath", req.default_path, error) ||
      !optional_text(*j, "title", req.title, error))
    return std::nullopt;
  if (j->contains("filters") && !(*j)["filters"].is_null()) {
    const json& filters = (*j)["filters"];
    if (!filters.is_array()) {
      error = "Argumen tidak valid: filters harus berupa daftar.";
      return std::nullopt;
    }
    for (const auto& f : filters) {
      FileFilter filter;
      if (!f.is_object() || !f.contains("extensions") ||
          !optional_text(f, "name", filter.name, error) ||
          !text_list(f["extensions"], "extensions", filter.extensions, error)) {
        // The object and missing-extensions checks set no message of their own, so this gives them
        // the generic filters text.
        if (error.empty()) error = "Argumen tidak valid: filters harus berupa daftar.";
        return std::nullopt;
      }
      req.filters.push_back(std::move(filter));
    }
  }
  return req;
}

std::optional<std::string> parse_text_arg(const Bytes& body, const char* key, std::string& error) {
  auto j = parse_object(body, error);
  if (!j) return std::nullopt;
  if (!j->contains(key) || !(*j)[key].is_string()) {
    error = std::string("Argumen tidak valid: ") + key + " harus berupa teks.";
    return std::nullopt;
  }
  return (*j)[key].get<std::string>();
}

std::optional<std::string> parse_folder_request(const Bytes& body,
                                                std::vector<std::string>& extensions,
                                                std::string& error) {
  auto path = parse_text_arg(body, "path", error);
  if (!path) return std::nullopt;
  // parse_text_arg has already accepted this body as an object, so parsing it again succeeds.
  const json j = json::parse(body.begin(), body.end());
  if (j.contains("extensions") && !j["extensions"].is_null() &&
      !text_list(j["extensions"], "extensions", extensions, error))
    return std::nullopt;
  return path;
}

std::string path_json(const std::optional<std::string>& path) {
  // A path becomes a quoted, escaped JSON string, and no path gives the literal null.
  return path ? json(*path).dump() : "null";
}

// Produces {"path","parent","entries":[{"name","folder"}]}, with the entries in the listing's
// order.
std::string folder_listing_json(const FolderListing& listing) {
  json entries = json::array();
  for (const auto& e : listing.entries) entries.push_back({{"name", e.name}, {"folder", e.folder}});
  return json{{"path", listing.path}, {"parent", listing.parent}, {"entries", entries}}.dump();
}

}  // namespace tarumesa::platform
