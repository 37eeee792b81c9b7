// From requests to replies: status and type per result kind, the page API's script tag in served
// pages, and which side answers which command.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge.h"

namespace fs = std::filesystem;
using namespace tarumesa;
using namespace tarumesa::platform;

namespace {

TEST(Bridge, RepliesCarryStatusTypeAndBody) {
  // reply_for maps each Response kind to a status and type. JSON goes in body, raw bytes go in raw
  // with an empty body, and an error becomes a 400 with UTF-8 plain text.
  const HttpReply json = reply_for(Response::json("{\"a\":1}"));
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.content_type, "application/json");
  EXPECT_EQ(json.body, "{\"a\":1}");

  const HttpReply bytes = reply_for(Response::raw({0, 255, 10}));
  EXPECT_EQ(bytes.status, 200);
  EXPECT_EQ(bytes.content_type, "application/octet-stream");
  EXPECT_EQ(bytes.raw, (Bytes{0, 255, 10}));
  EXPECT_TRUE(bytes.body.empty());

  const HttpReply error = reply_for(Response::error("File tidak ditemukan: /tmp/ö.tarumesa"));
  EXPECT_EQ(error.status, 400);
  EXPECT_EQ(error.content_type, "text/plain; charset=utf-8");
  EXPECT_EQ(error.body, "File tidak ditemukan: /tmp/ö.tarumesa");
}

TEST(Bridge, ThePageApiTagGoesFirstIntoTheHead) {
  const std::string tag = "<script src=\"/x.js\"></script>";
  // The tag goes right after the first head opening tag, matched regardless of case and keeping
  // its attributes, and never after header. With no head it follows the doctype, or else starts
  // the document.
  const struct { const char* html; const char* expected; } cases[] = {
      {"<!doctype html><html><head><title>t</title></head>",
       "<!doctype html><html><head><script src=\"/x.js\"></script><title>t</title></head>"},
      {"<HTML><HEAD lang=\"id\"><script src=a.js></script>",
       "<HTML><HEAD lang=\"id\"><script src=\"/x.js\"></script><script src=a.js></script>"},
      {"<html><header>x</header><head>", "<html><header>x</header><head><script src=\"/x.js\"></script>"},
      {"<!DOCTYPE html><p>tanpa head</p>", "<!DOCTYPE html><script src=\"/x.js\"></script><p>tanpa head</p>"},
      {"<p>polos</p>", "<script src=\"/x.js\"></script><p>polos</p>"},
  };
  for (const auto& c : cases) EXPECT_EQ(inject_into_head(c.html, tag), c.expected) << c.html;
}

TEST(Bridge, ServedPagesGetThePageApiOtherFilesStayAsTheyAre) {
  const auto& assets = AssetArchive::embedded();
  // The third argument turns injection on. With true the root page carries the page-api script
  // tag; with false, index.html comes back exactly as stored.
  const HttpReply page = asset_reply(assets, "/", true);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("<script src=\"/__platform/page-api.js\"></script>"), std::string::npos);

  const HttpReply plain = asset_reply(assets, "/index.html", false);
  EXPECT_EQ(plain.body, *assets.read("index.html"));

  const HttpReply script = asset_reply(assets, "/__platform/path-dialog.js", true);
  EXPECT_EQ(script.body, *assets.read("__platform/path-dialog.js"));
  EXPECT_EQ(script.content_type, "text/javascript; charset=utf-8");

  // Both a missing file and a path climbing above the root give 404 with plain text.
  for (const char* missing : {"/tidak-ada.js", "/../index.html"}) {
    const HttpReply r = asset_reply(assets, missing, true);
    EXPECT_EQ(r.status, 404) << missing;
    EXPECT_EQ(r.content_type, "text/plain; charset=utf-8");
  }
}

TEST(Bridge, BrotliClientsGetThePackedStreamPagesStayPlain) {
  const auto& assets = AssetArchive::embedded();
  // The fourth argument says the client takes Brotli. A non-page file then goes out as its packed
  // stream, marked br.
  const HttpReply script = asset_reply(assets, "/__platform/path-dialog.js", true, true);
  EXPECT_EQ(script.content_encoding, "br");
  EXPECT_EQ(script.body, *assets.packed("__platform/path-dialog.js"));
  EXPECT_EQ(script.content_type, "text/javascript; charset=utf-8");

  // A served page is changed on the way out, so it cannot go as packed.
  const HttpReply page = asset_reply(assets, "/", true, true);
  EXPECT_EQ(page.content_encoding, "");
  EXPECT_NE(page.body.find("page-api.js"), std::string::npos);
  EXPECT_EQ(asset_reply(assets, "/tidak-ada.js", true, true).status, 404);
  EXPECT_EQ(asset_reply(assets, "/index.html", false).content_encoding, "");
}

TEST(Bridge, AcceptEncodingAdmitsBrotliOnlyWhenListedWithWeight) {
  // br must be a whole comma-separated item, matched regardless of case and with spaces ignored. A
  // q weight of zero, however many zero digits it has, excludes it, and the wildcard alone does
  // not admit it.
  const struct { const char* header; bool brotli; } cases[] = {
      {"br", true},
      {"gzip, deflate, br", true},
      {"gzip, deflate, br, zstd", true},
      {"BR", true},
      {" gzip ,br ; q=0.8", true},
      {"br;q=1", true},
      {"br;q=0", false},
      {"br;q=0.000", false},
      {"gzip, deflate", false},
      {"brotli", false},
      {"", false},
      {"*", false},
  };
  for (const auto& c : cases) EXPECT_EQ(accepts_brotli(c.header), c.brotli) << c.header;
}

// Records what reaches the platform side.
class FakePlatform : public PlatformCommands {
 public:
  // Records every name it receives but answers only dialog_open and app_startup. Returning false
  // for any other name leads dispatch to report it as unknown.
  bool start(const std::string& name, const Bytes&, ReplyFn reply) override {
    seen.push_back(name);
    if (name != "dialog_open" && name != "app_startup") return false;
    reply(Response::json("\"dari platform\""));
    return true;
  }
  std::vector<std::string> seen;
};

TEST(Bridge, CoreCommandsGoToTheCorePlatformCommandsToThePlatform) {
  const fs::path dir = fs::temp_directory_path() / ("tarumesa-bridge-" + std::to_string(::getpid()));
  // The core handler gets a per-process temporary folder, removed at the end, and the extension
  // tarumesa.
  CommandHandler core(HostConfig{dir.string(), {"tarumesa"}});
  FakePlatform platform;
  auto run = [&](const std::string& name) {
    // Preset to an error, so a command that never calls back shows up as a failed reply.
    Response out = Response::error("tidak dijawab");
    const std::string args = "{}";
    dispatch(core, platform, name, Bytes(args.begin(), args.end()), {{"content-type", "application/json"}},
             [&](Response r) { out = std::move(r); });
    return out;
  };
  // A core command never reaches the platform, even if the platform would take the name.
  const Response startup = run("app_startup");
  EXPECT_TRUE(startup.ok());
  EXPECT_NE(startup.text.find("\"version\""), std::string::npos);
  EXPECT_TRUE(platform.seen.empty());

  EXPECT_EQ(run("dialog_open").text, "\"dari platform\"");
  const Response unknown = run("perintah_asing");
  EXPECT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.text, "Perintah tidak dikenal: perintah_asing");
  // The platform sees, in order, only the names the core did not take.
  EXPECT_EQ(platform.seen, (std::vector<std::string>{"dialog_open", "perintah_asing"}));
  fs::remove_all(dir);
}

}  // namespace
