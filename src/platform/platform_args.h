// Arguments and results of the platform's own commands, as JSON on the bridge.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_handler.h"
#include "folder_listing.h"

namespace tarumesa::platform {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot, as the page wrote them
};

// dialog_open / dialog_save: {filters?: [{name, extensions}], defaultPath?: string, title?: string}
struct DialogRequest {
  std::vector<FileFilter> filters;
  std::string default_path;  // a suggested file name, or a path with its folder
  std::string title;
};

// Each parser returns the argument, or fills `error` with the bridge's Indonesian text.
std::optional<DialogRequest> parse_dialog_request(const Bytes& body, std::string& error);
std::optional<std::string> parse_text_arg(const Bytes& body, const char* key, std::string& error);
// folder_list: {path: string, extensions?: [string]}
std::optional<std::string> parse_folder_request(const Bytes& body,
                                                std::vector<std::string>& extensions,
                                                std::string& error);

// A chosen path as a JSON string, or null when the dialog was cancelled.
std::string path_json(const std::optional<std::string>& path);
std::string folder_listing_json(const FolderListing& listing);

}  // namespace tarumesa::platform
