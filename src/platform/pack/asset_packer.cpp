// Build-time tool that packs the front-end files for linking into the executable.
//
//   asset_packer compress <quality> <input> <output>
//       Brotli-compresses one file. The output is the original size (8 bytes, little-endian)
//       followed by the Brotli stream, so that the archive step needs no second look at the input.
//   asset_packer archive <output> <manifest>
//       Joins compressed files into one archive. Each manifest line is "<served path>\t<file>".
//
// Archive layout (all integers little-endian):
//   "TRMPACK1", u32 count, then per file: u32 path length, path bytes, u64 original size,
//   u64 compressed size, u64 offset from the start of the data section; then the data section.
#include <brotli/encode.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_all(const std::string& path, const std::string& data) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp);
}

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t get_u64(const std::string& s) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[static_cast<size_t>(i)]);
  return v;
}

int compress(int quality, const std::string& input, const std::string& output) {
  const std::string data = read_all(input);
  std::string out;
  put_u64(out, data.size());
  size_t size = BrotliEncoderMaxCompressedSize(data.size());
  if (size == 0) size = data.size() + 1024;
  std::vector<uint8_t> buf(size);
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                             reinterpret_cast<const uint8_t*>(data.data()), &size, buf.data())) {
    std::cerr << "asset_packer: compression failed for " << input << "\n";
    return 1;
  }
  out.append(reinterpret_cast<const char*>(buf.data()), size);
  write_all(output, out);
  return 0;
}

int archive(const std::string& output, const std::string& manifest) {
  std::ifstream in(manifest);
  if (!in) throw std::runtime_error("cannot read " + manifest);
  struct Item { std::string path; std::uint64_t size; std::string data; };
  std::vector<Item> items;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) throw std::runtime_error("bad manifest line: " + line);
    const std::string packed = read_all(line.substr(tab + 1));
    if (packed.size() < 8) throw std::runtime_error("bad packed file: " + line.substr(tab + 1));
    items.push_back({line.substr(0, tab), get_u64(packed), packed.substr(8)});
  }
  std::string out = "TRMPACK1";
  put_u32(out, static_cast<std::uint32_t>(items.size()));
  std::uint64_t offset = 0;
  for (const auto& it : items) {
    put_u32(out, static_cast<std::uint32_t>(it.path.size()));
    out += it.path;
    put_u64(out, it.size);
    put_u64(out, it.data.size());
    put_u64(out, offset);
    offset += it.data.size();
  }
  for (const auto& it : items) out += it.data;
  write_all(output, out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compress" && argc == 5) return compress(std::atoi(argv[2]), argv[3], argv[4]);
    if (mode == "archive" && argc == 4) return archive(argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "asset_packer: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: asset_packer compress <quality> <in> <out> | archive <out> <manifest>\n";
  return 2;
}
