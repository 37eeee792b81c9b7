/*
 * Reads the archive linked into the executable and maps URL paths and extensions to archive paths
 * and content types. The constructor parses the table with Reader, checks each entry's range
 * against the buffer and keeps pointers into it, so the bytes must outlive the archive; read
 * decompresses one entry with Brotli on each call, while packed hands out its compressed bytes
 * unchanged. asset_path_for_url and content_type_for are pure string functions used when answering
 * requests.
 */
#include "assets.h"

#include "percent_decode.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

extern "C" {
// Start and end of the archive bytes placed in the executable; their difference is its size.
extern const std::uint8_t tarumesa_assets_start[];
extern const std::uint8_t tarumesa_assets_end[];
}

namespace tarumesa::platform {
namespace {

class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  std::uint64_t uint(int bytes) {
    need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    // Integers are little-endian: the 4 bytes 2c 01 00 00 give 0x12c, that is 300.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p_[pos_ + static_cast<std::size_t>(i)];
    pos_ += static_cast<std::size_t>(bytes);
    return v;
  }
  std::string text(std::size_t len) {
    need(len);
    std::string s(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len;
    return s;
  }
  std::size_t pos() const { return pos_; }

 private:
  void need(std::size_t len) const {
    // pos_ never passes n_, so n_ - pos_ cannot wrap; asking for more than is left throws instead
    // of reading past the end.
    if (len > n_ - pos_) throw std::runtime_error("asset archive is truncated");
  }
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
};

}  // namespace

AssetArchive::AssetArchive(const std::uint8_t* data, std::size_t size) {
  Reader r(data, size);
  // Layout: 8 marker bytes, a 4-byte entry count, then per entry a 4-byte path length, the path,
  // and 8-byte original size, compressed size and offset; the file data follows this table.
  if (r.text(8) != "TRMPACK1") throw std::runtime_error("not an asset archive");
  const auto count = r.uint(4);
  struct Pending { std::string path; std::uint64_t size, compressed, offset; };
  std::vector<Pending> pending;
  for (std::uint64_t i = 0; i < count; ++i) {
    Pending p;
    p.path = r.text(static_cast<std::size_t>(r.uint(4)));
    p.size = r.uint(8);
    p.compressed = r.uint(8);
    p.offset = r.uint(8);
    pending.push_back(std::move(p));
  }
  // Entry offsets count from the end of the table, not from the start of the buffer.
  const std::size_t base = r.pos();
  for (auto& p : pending) {
    // Written as subtractions so a huge offset cannot overflow a sum: offset 10 with compressed
    // size 20 fits only when at least 30 bytes follow the table.
    if (p.offset > size - base || p.compressed > size - base - p.offset)
      throw std::runtime_error("asset archive entry out of range: " + p.path);
    // A path listed twice keeps its later entry.
    entries_[p.path] = {data + base + p.offset, static_cast<std::size_t>(p.compressed),
                        static_cast<std::size_t>(p.size)};
  }
}

const AssetArchive& AssetArchive::embedded() {
  static const AssetArchive archive(
      tarumesa_assets_start, static_cast<std::size_t>(tarumesa_assets_end - tarumesa_assets_start));
  return archive;
}

bool AssetArchive::contains(std::string_view path) const {
  return entries_.count(std::string(path)) != 0;
}

std::optional<std::string> AssetArchive::read(std::string_view path) const {
  const auto it = entries_.find(std::string(path));
  if (it == entries_.end()) return std::nullopt;
  const Entry& e = it->second;
  std::string out(e.size, '\0');
  std::size_t out_size = e.size;
  // An empty file needs no decoding.
  if (e.size == 0) return out;
  const auto rc = BrotliDecoderDecompress(e.compressed, e.data, &out_size,
                                          reinterpret_cast<std::uint8_t*>(out.data()));
  // The decoded length must equal the recorded size exactly; a stream that decodes short counts as
  // damaged too.
  if (rc != BROTLI_DECODER_RESULT_SUCCESS || out_size != e.size)
    throw std::runtime_error("packed file is damaged: " + it->first);
  return out;
}

std::optional<std::string_view> AssetArchive::packed(std::string_view path) const {
  const auto it = entries_.find(std::string(path));
  if (it == entries_.end()) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(it->second.data), it->second.compressed);
}

std::vector<std::string> AssetArchive::paths() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& kv : entries_) out.push_back(kv.first);
  // Sorted because the hash map keeps no order.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> asset_path_for_url(std::string_view url_path) {
  std::string decoded;
  for (std::size_t i = 0; i < url_path.size(); ++i) {
    const char c = url_path[i];
    // Query and fragment are cut before decoding, so an escaped %3F stays part of the name.
    if (c == '?' || c == '#') break;
    if (c == '%') {
      // A % needs two more characters after it: "/a%2" is refused, "/a%20" gives "a b".
      if (i + 2 >= url_path.size()) return std::nullopt;
      const int hi = hex_value(url_path[i + 1]);
      const int lo = hex_value(url_path[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      decoded.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      decoded.push_back(c);
    }
  }
  // Checked after decoding, so %00 and %5C are refused as well.
  if (decoded.find('\0') != std::string::npos || decoded.find('\\') != std::string::npos)
    return std::nullopt;
  // Split into segments; refuse "." and ".." instead of resolving them.
  std::string out;
  std::size_t start = 0;
  while (start <= decoded.size()) {
    const auto slash = decoded.find('/', start);
    const auto end = slash == std::string::npos ? decoded.size() : slash;
    const std::string seg = decoded.substr(start, end - start);
    if (seg == "." || seg == "..") return std::nullopt;
    // Empty segments from leading or doubled slashes are skipped: "//a//b" gives "a/b".
    if (!seg.empty()) {
      if (!out.empty()) out.push_back('/');
      out += seg;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // "/" gives "index.html" and "/legacy/" gives "legacy/index.html", while "/legacy" without the
  // slash stays a file name.
  const bool folder = out.empty() || decoded.back() == '/';
  if (folder) out += out.empty() ? "index.html" : "/index.html";
  return out;
}

std::string content_type_for(std::string_view path) {
  static const std::unordered_map<std::string, std::string> types = {
      {"html", "text/html; charset=utf-8"},
      {"htm", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"txt", "text/plain; charset=utf-8"},
      {"md", "text/plain; charset=utf-8"},
      {"csv", "text/csv; charset=utf-8"},
      {"xml", "application/xml"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"webp", "image/webp"},
      {"ico", "image/x-icon"},
      {"wasm", "application/wasm"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},
      {"otf", "font/otf"},
      {"pdf", "application/pdf"},
      {"mp4", "video/mp4"},
      {"webm", "video/webm"},
  };
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // Only a dot in the last segment counts: "v1.2/readme" and "Makefile" get
  // application/octet-stream, and "A.PNG" is lowercased to png.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "application/octet-stream";
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace tarumesa::platform
