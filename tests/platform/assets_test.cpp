// The packed front end: every file comes back byte for byte, requests map to the right files,
// and damaged archives are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets.h"

namespace fs = std::filesystem;
using namespace tarumesa::platform;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Assets, EveryFrontEndFileIsPackedUnchanged) {
  const auto& archive = AssetArchive::embedded();
  std::size_t checked = 0;
  // Walks every regular file under the front-end source folder and requires the embedded archive
  // to hold it byte for byte.
  for (const auto& entry : fs::recursive_directory_iterator(UI_SOURCE_DIR)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), UI_SOURCE_DIR).generic_string();
    // A relative path starting with a dot or containing /. is a hidden file or lies in a hidden
    // folder, and is skipped.
    if (rel.find("/.") != std::string::npos || rel[0] == '.') continue;
    const auto packed = archive.read(rel);
    ASSERT_TRUE(packed) << rel << " is missing from the executable";
    EXPECT_TRUE(*packed == read_file(entry.path())) << rel << " differs from its source";
    ++checked;
  }
  // Keeps an empty walk, such as a wrong UI_SOURCE_DIR, from passing trivially.
  EXPECT_GT(checked, 0u);
  // The two platform scripts come from a separate source folder and are stored under
  // kPlatformPrefix.
  for (const char* script : {"page-api.js", "path-dialog.js"}) {
    const auto packed = archive.read(std::string(kPlatformPrefix) + script);
    ASSERT_TRUE(packed) << script;
    EXPECT_TRUE(*packed == read_file(fs::path(PLATFORM_SOURCE_DIR) / script)) << script;
  }
  EXPECT_FALSE(archive.read("tidak-ada.html"));
}

// A hand-made archive: "TRMPACK1", count, entries, data.
std::string archive_bytes(std::uint32_t count, const std::string& path, std::uint64_t size,
                          std::uint64_t compressed, std::uint64_t offset, const std::string& data) {
  // The layout is an 8-byte magic, a 4-byte count, then for one entry a 4-byte path length, the
  // path, and 8-byte size, compressed size and offset, then the data. put writes integers least
  // significant byte first; with count 0 no entry is written.
  std::string out = "TRMPACK1";
  auto put = [&](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  put(count, 4);
  if (count) {
    put(path.size(), 4);
    out += path;
    put(size, 8);
    put(compressed, 8);
    put(offset, 8);
  }
  return out + data;
}

TEST(Assets, DamagedArchivesAreRefused) {
  // Brotli for the empty input is a single byte 0x06; "ab" stored uncompressed in a meta-block.
  const std::string ok = archive_bytes(1, "a.txt", 0, 1, 0, "\x06");
  const AssetArchive good(reinterpret_cast<const std::uint8_t*>(ok.data()), ok.size());
  EXPECT_EQ(good.read("a.txt"), std::string());

  // Each case must throw at construction: a different magic, a header cut at 10 bytes, an entry
  // cut at 20 bytes, a compressed length of 5 over one data byte, and an offset of 3 into one data
  // byte.
  const struct { const char* name; std::string bytes; } cases[] = {
      {"wrong magic", "TRMPACK2" + std::string(4, '\0')},
      {"truncated header", ok.substr(0, 10)},
      {"truncated entry", ok.substr(0, 20)},
      {"data past the end", archive_bytes(1, "a.txt", 1, 5, 0, "\x06")},
      {"offset past the end", archive_bytes(1, "a.txt", 1, 1, 3, "\x06")},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(AssetArchive(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()),
                 std::runtime_error)
        << c.name;
  }
  // Sizes that disagree with the stream are caught when the file is read.
  const std::string lying = archive_bytes(1, "a.txt", 4, 1, 0, "\x06");
  // This archive constructs because its offset and compressed length fit. Only decompressing shows
  // that the declared size of 4 disagrees with the stream.
  const AssetArchive bad(reinterpret_cast<const std::uint8_t*>(lying.data()), lying.size());
  EXPECT_THROW(bad.read("a.txt"), std::runtime_error);
}

TEST(Assets, RequestPathsMapToArchivePaths) {
  // Queries and fragments are cut, percent escapes decoded and repeated slashes collapsed, and an
  // empty or trailing-slash path gets index.html. Any dot or dot-dot segment, encoded slash or
  // backslash, NUL, or bad or short escape gives nullopt.
  const struct { const char* url; std::optional<std::string> path; } cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/legacy/", "legacy/index.html"},
      {"/legacy/app.js", "legacy/app.js"},
      {"/icons/tarumesa-32.png?v=2#x", "icons/tarumesa-32.png"},
      {"/Rencana%20Anggaran.html", "Rencana Anggaran.html"},
      {"/panduan/%C3%A9.html", "panduan/\xC3\xA9.html"},
      {"//a//b.js", "a/b.js"},
      {"/../etc/passwd", std::nullopt},
      {"/legacy/../../etc/passwd", std::nullopt},
      {"/%2e%2e/etc/passwd", std::nullopt},
      {"/a/./b.js", std::nullopt},
      {"/a%2f..%2f..%2fb", std::nullopt},
      {"/a%5c..%5cb", std::nullopt},
      {"/a%00.js", std::nullopt},
      {"/a%zz.js", std::nullopt},
      {"/a%4", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(asset_path_for_url(c.url), c.path) << c.url;
}

TEST(Assets, ContentTypesComeFromTheExtension) {
  // Extensions match regardless of case, as LOGO.PNG shows. An unknown extension, or none, gives
  // application/octet-stream, including when the only dot is in a folder name.
  const struct { const char* path; const char* type; } cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"legacy/app.js", "text/javascript; charset=utf-8"},
      {"shell.css", "text/css; charset=utf-8"},
      {"data/ahsp.json", "application/json"},
      {"vendor/web-ifc.wasm", "application/wasm"},
      {"LOGO.PNG", "image/png"},
      {"foto.jpeg", "image/jpeg"},
      {"ikon.svg", "image/svg+xml"},
      {"huruf.woff2", "font/woff2"},
      {"contoh/rumah.ifc", "application/octet-stream"},
      {"LISENSI", "application/octet-stream"},
      {"v1.2/LISENSI", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.path), c.type) << c.path;
}

}  // namespace
