// project_put through the command handler against the same statements on bare SQLite calls,
// measured in the same run on the same disk. Prints the time of each and their ratio
// (goal: at most 1.1), in elapsed time and in the process's own processor time: on a machine
// shared with other work the latter leaves out the time spent waiting for a processor.
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "command_handler.h"

namespace fs = std::filesystem;
using tarumesa::Bytes;
using tarumesa::CommandHandler;
using tarumesa::Headers;

namespace {

struct Item {
  std::string ns, key, value;
};

std::string json_escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

Bytes put_body(const std::vector<Item>& items) {
  std::string body = "{\"entries\":[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) body += ",";
    body += "{\"ns\":\"" + json_escape(items[i].ns) + "\",\"key\":\"" + json_escape(items[i].key) +
            "\",\"value\":\"" + json_escape(items[i].value) + "\"}";
  }
  body += "]}";
  return Bytes(body.begin(), body.end());
}

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

// The same file layout, settings and per-put statements, called directly.
class RawProject {
 public:
  explicit RawProject(const fs::path& file) {
    check(sqlite3_open(file.c_str(), &db_), db_);
    sqlite3_busy_timeout(db_, 3000);
    check(sqlite3_exec(db_,
                       "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                       "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                       "CREATE TABLE kv(ns TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                       " updated INTEGER NOT NULL, PRIMARY KEY(ns, key)) WITHOUT ROWID;"
                       "CREATE TABLE blobs(ns TEXT NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL,"
                       " updated INTEGER NOT NULL, PRIMARY KEY(ns, key));"
                       "INSERT INTO meta VALUES('updated','0');",
                       nullptr, nullptr, nullptr),
          db_);
    check(sqlite3_prepare_v3(db_,
                             "INSERT INTO kv(ns,key,value,updated) VALUES(?1,?2,?3,?4) "
                             "ON CONFLICT(ns,key) DO UPDATE SET value=excluded.value, updated=excluded.updated",
                             -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr),
          db_);
    check(sqlite3_prepare_v3(db_, "UPDATE meta SET value=?1 WHERE key='updated'", -1, SQLITE_PREPARE_PERSISTENT,
                             &touch_, nullptr),
          db_);
  }
  ~RawProject() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(touch_);
    sqlite3_close(db_);
  }

  void put(const std::vector<Item>& items) {
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    check(sqlite3_exec(db_, "BEGIN DEFERRED", nullptr, nullptr, nullptr), db_);
    for (const Item& it : items) {
      sqlite3_bind_text(upsert_, 1, it.ns.data(), static_cast<int>(it.ns.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert_, 2, it.key.data(), static_cast<int>(it.key.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert_, 3, it.value.data(), static_cast<int>(it.value.size()), SQLITE_STATIC);
      sqlite3_bind_int64(upsert_, 4, now);
      check(sqlite3_step(upsert_), db_);
      sqlite3_reset(upsert_);
    }
    std::string t = std::to_string(now);
    sqlite3_bind_text(touch_, 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    check(sqlite3_step(touch_), db_);
    sqlite3_reset(touch_);
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), db_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* touch_ = nullptr;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Took {
  double wall, cpu;
};

Took time_ms(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = cpu_ms();
  f();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
          cpu_ms() - cpu_start};
}

void run_case(const char* name, const std::vector<Item>& items, const fs::path& dir, int rounds) {
  CommandHandler handler(tarumesa::HostConfig{(dir / "data").string(), {"bench"}});
  const Headers json_type{{"content-type", "application/json"}};
  const std::string project = (dir / (std::string(name) + "-host.tarumesa")).string();
  handler.handle("project_new", {}, json_type);
  std::string save = "{\"path\":\"" + json_escape(project) + "\"}";
  if (!handler.handle("project_save_as", Bytes(save.begin(), save.end()), json_type).ok()) std::exit(1);
  RawProject raw(dir / (std::string(name) + "-raw.sqlite"));
  const Bytes body = put_body(items);

  std::vector<double> host_ms, raw_ms, ratios, host_cpu, raw_cpu, cpu_ratios;
  for (int i = 0; i < rounds + 2; ++i) {
    // Alternate so that both meet the same disk and machine load.
    const Took h = time_ms([&] {
      if (!handler.handle("project_put", body, json_type).ok()) std::exit(1);
    });
    const Took r = time_ms([&] { raw.put(items); });
    if (i >= 2) {  // the first rounds warm the caches
      host_ms.push_back(h.wall);
      raw_ms.push_back(r.wall);
      ratios.push_back(h.wall / r.wall);
      host_cpu.push_back(h.cpu);
      raw_cpu.push_back(r.cpu);
      cpu_ratios.push_back(h.cpu / r.cpu);
    }
  }
  // The ratio is the median of the ratios of neighbouring runs, which share the machine's load.
  std::printf("project_put %-22s %d runs, median: handler %8.3f ms   raw SQLite %8.3f ms   ratio %.3f (goal <= 1.1)\n",
              name, rounds, median(host_ms), median(raw_ms), median(ratios));
  std::printf("            %-22s processor time:   handler %8.3f ms   raw SQLite %8.3f ms   ratio %.3f\n", "",
              median(host_cpu), median(raw_cpu), median(cpu_ratios));
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "tarumesa-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path dir = pattern;

  std::vector<Item> one_big{{"legacy.ls", "rab-ahsp-v1", std::string(300 * 1024, 'x')}};
  // A realistic record: JSON text with quotes that the bridge must unescape.
  for (std::size_t i = 0; i < one_big[0].value.size(); i += 40) one_big[0].value[i] = '"';
  std::vector<Item> many_small;
  for (int i = 0; i < 1000; ++i) {
    many_small.push_back({"legacy.idb.ver", "v" + std::to_string(i), "{\"t\":" + std::to_string(i) + ",\"nama\":\"Pekerjaan\"}"});
  }
  run_case("one-300KB-entry", one_big, dir, 40);
  run_case("1000-small-entries", many_small, dir, 40);
  double load[3] = {0, 0, 0};
  if (::getloadavg(load, 3) == 3) std::printf("load average (1/5/15 min): %.2f %.2f %.2f\n", load[0], load[1], load[2]);

  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
