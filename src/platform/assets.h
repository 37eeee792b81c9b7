// The front-end files packed into the executable at build time, served from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarumesa::platform {

// A read-only view of a packed archive (see pack/asset_packer.cpp for the layout).
class AssetArchive {
 public:
  // Throws std::runtime_error when the bytes are not a well-formed archive.
  AssetArchive(const std::uint8_t* data, std::size_t size);

  // The archive linked into this executable.
  static const AssetArchive& embedded();

  bool contains(std::string_view path) const;
  // The file's original bytes, or nothing when the archive has no such path.
  std::optional<std::string> read(std::string_view path) const;
  // The file's Brotli stream as packed, for clients that decode it themselves.
  std::optional<std::string_view> packed(std::string_view path) const;
  std::vector<std::string> paths() const;

 private:
  struct Entry {
    const std::uint8_t* data;
    std::size_t compressed;
    std::size_t size;
  };
  std::unordered_map<std::string, Entry> entries_;
};

// Where the host's own page scripts live inside the archive and under the app origin.
inline constexpr std::string_view kPlatformPrefix = "__platform/";
inline constexpr std::string_view kPageApiPath = "__platform/page-api.js";

// Maps the path part of a request URL ("/", "/legacy/index.html", "/a%20b.png") to an archive
// path ("index.html", ...). Folders resolve to their index.html. Returns nothing for paths that
// try to leave the root or carry malformed escapes.
std::optional<std::string> asset_path_for_url(std::string_view url_path);

// The Content-Type for a file name, from its extension.
std::string content_type_for(std::string_view path);

}  // namespace tarumesa::platform
