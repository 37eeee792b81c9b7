// Arguments of the platform's own commands.
#include <gtest/gtest.h>

#include "platform_args.h"

using namespace tarumesa;
using namespace tarumesa::platform;

namespace {

// Requests arrive as raw bytes, so each JSON text is copied byte for byte into a Bytes buffer.
Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(PlatformArgs, DialogRequests) {
  std::string error;
  const auto req = parse_dialog_request(
      bytes(R"({"filters":[{"name":"Model IFC","extensions":["ifc","IFC"]}],"defaultPath":"RAB.xlsx","title":"Simpan"})"),
      error);
  ASSERT_TRUE(req) << error;
  ASSERT_EQ(req->filters.size(), 1u);
  EXPECT_EQ(req->filters[0].name, "Model IFC");
  EXPECT_EQ(req->filters[0].extensions, (std::vector<std::string>{"ifc", "IFC"}));
  EXPECT_EQ(req->default_path, "RAB.xlsx");
  // An empty object and fields set to null both parse, so missing and null fields are accepted
  // alike.
  EXPECT_TRUE(parse_dialog_request(bytes("{}"), error));
  EXPECT_TRUE(parse_dialog_request(bytes(R"({"filters":null,"defaultPath":null})"), error));

  // Each bad body is paired with its exact message. A JSON array and unparseable text share one
  // message, and a filter without extensions fails as a filters error rather than an extensions
  // error.
  const struct { const char* body; const char* error; } bad[] = {
      {"[]", "Argumen tidak valid: harus berupa objek JSON."},
      {"bukan json", "Argumen tidak valid: harus berupa objek JSON."},
      {R"({"filters":"tarumesa"})", "Argumen tidak valid: filters harus berupa daftar."},
      {R"({"filters":[{"name":"X"}]})", "Argumen tidak valid: filters harus berupa daftar."},
      {R"({"filters":[{"name":"X","extensions":[1]}]})", "Argumen tidak valid: extensions harus berupa daftar teks."},
      {R"({"defaultPath":5})", "Argumen tidak valid: defaultPath harus berupa teks."},
  };
  for (const auto& c : bad) {
    // A fresh error string for each case keeps text left over from an earlier case from passing
    // the check.
    std::string e;
    EXPECT_FALSE(parse_dialog_request(bytes(c.body), e)) << c.body;
    EXPECT_EQ(e, c.error) << c.body;
  }
}

TEST(PlatformArgs, TextAndFolderArguments) {
  std::string error;
  EXPECT_EQ(parse_text_arg(bytes(R"({"url":"https://pu.go.id"})"), "url", error), "https://pu.go.id");
  // A named field holding a number gives an empty result, with an error that names the field.
  EXPECT_FALSE(parse_text_arg(bytes(R"({"url":7})"), "url", error));
  EXPECT_EQ(error, "Argumen tidak valid: url harus berupa teks.");

  std::vector<std::string> exts;
  // The path is returned, and the extensions come back through the out parameter.
  EXPECT_EQ(parse_folder_request(bytes(R"({"path":"/tmp","extensions":["tarumesa"]})"), exts, error), "/tmp");
  EXPECT_EQ(exts, (std::vector<std::string>{"tarumesa"}));
  // The list is emptied before the failing call so the earlier result cannot hide what it leaves
  // behind.
  exts.clear();
  EXPECT_FALSE(parse_folder_request(bytes(R"({"path":"/tmp","extensions":"tarumesa"})"), exts, error));
  EXPECT_EQ(error, "Argumen tidak valid: extensions harus berupa daftar teks.");
}

TEST(PlatformArgs, ResultsAsJson) {
  // A missing path becomes JSON null. A path is quoted, with inner quotes escaped and the
  // non-ASCII letter kept as is.
  EXPECT_EQ(path_json(std::nullopt), "null");
  EXPECT_EQ(path_json(std::string("/tmp/\"Rumah\" ö.tarumesa")), R"("/tmp/\"Rumah\" ö.tarumesa")");
  // The initializer order is path, parent, entries. The expected output lists keys alphabetically
  // (entries, parent, path; folder before name), so the test depends on that key order.
  FolderListing l{"/a", "/", {{"b", true}, {"c.tarumesa", false}}};
  EXPECT_EQ(folder_listing_json(l),
            R"({"entries":[{"folder":true,"name":"b"},{"folder":false,"name":"c.tarumesa"}],"parent":"/","path":"/a"})");
}

}  // namespace
