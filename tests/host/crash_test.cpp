// A process writing entries is killed at random moments. The file always opens, passes the
// integrity check and holds a prefix of the writes: every acknowledged one, and at most the
// one in flight besides.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "host_fixture.h"
#include "sqlite_probe.h"

namespace tarumesa::test {
namespace {

// Zero-padded to six digits so that text order equals numeric order, which the ORDER BY key check
// relies on: 9 gives 000009, which sorts before 000010.
std::string key_of(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", i);
  return buf;
}

// Runs in the child: puts entries first, first+1, ... and reports each acknowledged number.
[[noreturn]] void write_until_killed(const fs::path& data_dir, const fs::path& file, int first, int report_fd) {
  // The child builds its own handler after the fork and opens the file itself.
  CommandHandler h(HostConfig{data_dir.string(), {"tarumesa"}});
  json open = {{"path", file.string()}};
  // Exit codes 2, 3 and 4 mark an open, put or report failure, and any of them makes the parent's
  // WIFSIGNALED check fail.
  if (!h.handle("project_open", bytes_of(open.dump()), {{"content-type", "application/json"}}).ok()) _exit(2);
  for (int i = first;; ++i) {
    // One put carries both the numbered entry and crash.last set to the same number, so the later
    // check shows they land together; for i=1 the value is 500 + 7919 % 20000 = 8419 chars of 'b'.
    json args = {{"entries", json::array({{{"ns", "crash"}, {"key", key_of(i)}, {"value", std::string(500 + (i * 7919) % 20000, 'a' + i % 26)}},
                                          {{"ns", "crash.last"}, {"key", "n"}, {"value", std::to_string(i)}}})}};
    if (!h.handle("project_put", bytes_of(args.dump()), {{"content-type", "application/json"}}).ok()) _exit(3);
    // Reported only after the put returned success, so each number on the pipe is an acknowledged
    // write.
    if (::write(report_fd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

TEST_F(HostTest, KilledWriterLeavesAPrefixOfItsWrites) {
  const fs::path file = tmp / "tabrakan.tarumesa";
  json info = ok("project_new");
  ok("project_save_as", {{"path", file.string()}});
  ok("project_close", {{"discard", false}});

  std::mt19937 random(20261214);
  int committed = 0;
  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      write_until_killed(data_dir(), file, committed, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(std::uniform_int_distribution<int>(100000, 500000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    // Starts at committed - 1 so that a round with no acknowledgement expects only the rows
    // already held; otherwise the last number read wins.
    int acknowledged = committed - 1;
    int n;
    while (::read(fds[0], &n, sizeof n) == sizeof n) acknowledged = n;
    ::close(fds[0]);

    ASSERT_EQ(sql_value(file, "PRAGMA integrity_check"), "ok") << "round " << round;
    auto keys = sql_rows(file, "SELECT key FROM kv WHERE ns='crash' ORDER BY key");
    const int held = static_cast<int>(keys.size());
    // Keys start at 0, so acknowledged 41 means keys 000000 to 000041, 42 rows; at most one more
    // may be the put that was in flight.
    EXPECT_GE(held, acknowledged + 1) << "an acknowledged write was lost in round " << round;
    EXPECT_LE(held, acknowledged + 2) << "round " << round;
    for (int i = 0; i < held; ++i) ASSERT_EQ(keys[i], key_of(i)) << "round " << round;
    if (held > 0) {
      EXPECT_EQ(sql_value(file, "SELECT value FROM kv WHERE ns='crash.last'"), std::to_string(held - 1));
    }
    committed = held;
  }
  EXPECT_GT(committed, 6) << "too few writes got through to be a test";
  ok("project_open", {{"path", file.string()}});
}

}  // namespace
}  // namespace tarumesa::test
