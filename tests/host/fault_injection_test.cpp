// Every write command meets an I/O failure at each of its steps in turn. Whatever step fails,
// the command reports the failure, and the file afterwards holds exactly the content from
// before the command or the content after it, and passes SQLite's integrity check.
#include <gtest/gtest.h>

#include <functional>

#include "faulty_vfs.h"
#include "host_fixture.h"
#include "sqlite_probe.h"

namespace tarumesa::test {
namespace {

// Every injected failure must be reported with this prefix; rfind(prefix, 0) returns 0 only when
// the text starts with it.
const char* kDbError = "Gagal membaca/menulis file proyek: ";

// Everything the file holds apart from the time of the last write.
std::string content_of(const fs::path& file) {
  std::string out;
  for (const auto& r : sql_rows(file, "SELECT ns,key,value FROM kv ORDER BY ns,key")) out += "kv:" + r + "\n";
  // A blob is reduced to its length and first 64 bytes in hex, enough to tell the 30000-byte start
  // attachment of byte 7 from the 50000 bytes of 9 written by put_blob_case or from no row at all.
  for (const auto& r : sql_rows(file, "SELECT ns,key,length(data),hex(substr(data,1,64)) FROM blobs ORDER BY ns,key")) {
    out += "blob:" + r + "\n";
  }
  // The updated row is left out, as it changes on every write and would keep the content from ever
  // equalling before or after.
  for (const auto& r : sql_rows(file, "SELECT key,value FROM meta WHERE key<>'updated' ORDER BY key")) out += "meta:" + r + "\n";
  return out;
}

struct WriteCase {
  const char* name;
  // Runs the command on the current project and returns its response.
  std::function<Response(HostTest&)> run;
};

struct FaultParam {
  WriteCase write;
  // When true, every step from the armed one onwards fails, not only that one.
  bool persistent;
};

class FaultInjection : public HostTest, public ::testing::WithParamInterface<FaultParam> {
 protected:
  // Installed per test so each connection the handler opens goes through the shim; unarmed, it
  // only passes calls on.
  void SetUp() override { FaultyVfs::install(); }
  void TearDown() override { FaultyVfs::uninstall(); }

  // The starting file: a few entries and an attachment, written through the real VFS.
  fs::path make_start_file() {
    fs::path file = tmp / "awal.tarumesa";
    json info = ok("project_new");
    ok("project_open", {{"path", info["path"]}});
    ok("project_put", {{"entries", json::array({{{"ns", "legacy.ls"}, {"key", "rab"}, {"value", std::string(9000, 'r')}},
                                                {{"ns", "legacy.ls"}, {"key", "set"}, {"value", "{\"oh\":10}"}},
                                                {{"ns", "docs"}, {"key", "a"}, {"value", "1"}},
                                                {{"ns", "docs"}, {"key", "b"}, {"value", "2"}}})}});
    EXPECT_TRUE(call_raw("project_put_blob", Bytes(30000, 7), {{"x-ns", "bim"}, {"x-key", "ifc"}}).ok());
    ok("project_save_as", {{"path", file.string()}});
    ok("project_close", {{"discard", false}});
    return file;
  }
};

TEST_P(FaultInjection, EveryFailingStepLeavesOldOrNewContent) {
  const FaultParam& p = GetParam();
  const fs::path start = make_start_file();
  const fs::path work = tmp / "kerja.tarumesa";

  // The content after a successful run, for comparison.
  fs::copy_file(start, work, fs::copy_options::overwrite_existing);
  ok("project_open", {{"path", work.string()}});
  ASSERT_TRUE(p.write.run(*this).ok());
  ok("project_close", {{"discard", false}});
  const std::string before = content_of(start);
  const std::string after = content_of(work);
  // A case that changed nothing would make the old-or-new check pass trivially.
  ASSERT_NE(before, after);

  int failures = 0;
  // n walks over the command's I/O steps; once n exceeds their count nothing fires, the run
  // succeeds and the loop ends, so a command of 9 steps fails at n = 1 to 9 and finishes at n =
  // 10.
  for (int n = 1; n < 1000; ++n) {
    fs::remove(work);  // this C++ library cannot overwrite in copy_file on Windows
    fs::copy_file(start, work);
    ok("project_open", {{"path", work.string()}});
    // Armed after project_open, so only the steps of the command itself are counted.
    FaultyVfs::arm(n, p.persistent);
    Response r = p.write.run(*this);
    // Disarmed before the checks so the follow-up put and close run without faults.
    FaultyVfs::disarm();
    if (!FaultyVfs::fired()) {
      ASSERT_TRUE(r.ok()) << r.text;
      ok("project_close", {{"discard", false}});
      break;
    }
    ++failures;
    ASSERT_FALSE(r.ok()) << "step " << n << " failed but the command reported success";
    EXPECT_EQ(r.text.rfind(kDbError, 0), 0u) << "step " << n << ": " << r.text;

    // The project stays usable: a later write goes through.
    ASSERT_TRUE(call("project_put", {{"entries", json::array({{{"ns", "z"}, {"key", "lagi"}, {"value", "1"}}})}}).ok())
        << "step " << n;
    ok("project_close", {{"discard", false}});

    EXPECT_EQ(sql_value(work, "PRAGMA integrity_check"), "ok") << "step " << n;
    std::string now = content_of(work);
    EXPECT_NE(now.find("kv:z|lagi|1\n"), std::string::npos) << "step " << n;
    // The follow-up row is removed directly in the file so the rest can be compared with both
    // reference contents.
    sql_exec(work, "DELETE FROM kv WHERE ns='z'");
    now = content_of(work);
    EXPECT_TRUE(now == before || now == after) << "step " << n << " left a mixed file:\n" << now;
  }
  EXPECT_GT(failures, 3) << "the write took too few I/O steps to be a test";
}

// Overwrites rab with 12000 chars, sends null for set and adds a new entry in namespace kon.
Response put_entries_case(HostTest& t) {
  return t.host->handle("project_put",
                        bytes_of(json{{"entries", json::array({{{"ns", "legacy.ls"}, {"key", "rab"}, {"value", std::string(12000, 's')}},
                                                               {{"ns", "legacy.ls"}, {"key", "set"}, {"value", nullptr}},
                                                               {{"ns", "kon"}, {"key", "baru"}, {"value", "[1,2,3]"}}})}}
                                     .dump()),
                        {{"content-type", "application/json"}});
}

// Replaces namespace docs, which held a and b, with entries given as key-value pairs c and d.
Response replace_ns_case(HostTest& t) {
  return t.host->handle("project_replace_ns",
                        bytes_of(json{{"ns", "docs"}, {"entries", json::array({json::array({"c", std::string(6000, 'c')}), json::array({"d", "4"})})}}.dump()),
                        {{"content-type", "application/json"}});
}

Response put_blob_case(HostTest& t) {
  return t.host->handle("project_put_blob", Bytes(50000, 9),
                        {{"content-type", "application/octet-stream"}, {"x-ns", "bim"}, {"x-key", "ifc"}});
}

// A JSON null body for the same namespace and key; the before/after check requires it to change
// the file.
Response delete_blob_case(HostTest& t) {
  return t.host->handle("project_put_blob", bytes_of("null"),
                        {{"content-type", "application/json"}, {"x-ns", "bim"}, {"x-key", "ifc"}});
}

const WriteCase kWrites[] = {
    {"put", put_entries_case},
    {"replace_ns", replace_ns_case},
    {"put_blob", put_blob_case},
    {"delete_blob", delete_blob_case},
};

// Each write case runs twice, failing once and failing persistently: eight instances.
std::vector<FaultParam> all_params() {
  std::vector<FaultParam> out;
  for (const WriteCase& w : kWrites) {
    out.push_back({w, false});
    out.push_back({w, true});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultInjection, ::testing::ValuesIn(all_params()),
                         [](const ::testing::TestParamInfo<FaultParam>& info) {
                           return std::string(info.param.write.name) + (info.param.persistent ? "_persistent" : "_once");
                         });

// Save-as copies into a sibling file and renames it: a failure at any step leaves the
// destination absent (or complete), and the current project open, unchanged and writable.
class SaveAsFaults : public FaultInjection {};

TEST_P(SaveAsFaults, FailedCopyLeavesNoDestinationAndTheProjectOpen) {
  const bool keep_failing = GetParam().persistent;
  const fs::path start = make_start_file();
  const std::string before = content_of(start);
  const fs::path dest = tmp / "salinan.tarumesa";
  // The source project stays open for all rounds; each round retries save_as from it.
  ok("project_open", {{"path", start.string()}});

  int failures = 0;
  for (int n = 1; n < 1000; ++n) {
    std::error_code ignored;
    // Clears any destination so each round checks afresh whether the failed save-as created one;
    // the error is ignored since the file is usually absent.
    fs::remove(dest, ignored);
    FaultyVfs::arm(n, keep_failing);
    Response r = call("project_save_as", {{"path", dest.string()}});
    FaultyVfs::disarm();
    if (!FaultyVfs::fired()) {
      ASSERT_TRUE(r.ok()) << r.text;
      EXPECT_EQ(content_of(dest), before);
      break;
    }
    ++failures;
    ASSERT_FALSE(r.ok()) << "step " << n;
    EXPECT_EQ(r.text.rfind(kDbError, 0), 0u) << "step " << n << ": " << r.text;
    EXPECT_FALSE(fs::exists(dest)) << "step " << n;
    // The sibling copy is named after the destination with -tmp appended and must be gone as well.
    EXPECT_FALSE(fs::exists(tmp / "salinan.tarumesa-tmp")) << "step " << n;
    // The handler still reports the start file as its project after the failure.
    EXPECT_EQ(ok("project_info")["path"], start.string()) << "step " << n;
  }
  EXPECT_GT(failures, 3);
  // Closing after the final successful save-as must leave the source as it was, and the copy must
  // pass the integrity check.
  ok("project_close", {{"discard", false}});
  EXPECT_EQ(content_of(start), before);
  EXPECT_EQ(sql_value(dest, "PRAGMA integrity_check"), "ok");
}

// Only the persistent flag matters to this suite; kWrites[0] just fills the parameter.
INSTANTIATE_TEST_SUITE_P(Modes, SaveAsFaults,
                         ::testing::Values(FaultParam{kWrites[0], false}, FaultParam{kWrites[0], true}),
                         [](const ::testing::TestParamInfo<FaultParam>& info) {
                           return std::string(info.param.persistent ? "persistent" : "once");
                         });

}  // namespace
}  // namespace tarumesa::test
