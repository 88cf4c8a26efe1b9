/*
 * Kills the process from an SQLite commit hook once a set number of commits has passed, with the
 * limit read from the environment once per process.
 */
#include "platform/store/CommitFault.h"

#ifdef BC_FAULT_INJECTION
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bc {
namespace {
// Process-wide: the count runs across every connection the store opens in one run.
long gLimit = -1;
long gCommits = 0;

int onCommit(void*) {
  // With a limit of 3, commits see counts 0, 1 and 2 and pass; the fourth sees 3 and dies.
  if (gCommits >= gLimit) {
    std::fprintf(stderr, "fault injection: killed after %ld committed writes\n", gCommits);
    std::fflush(stderr);
    ::kill(::getpid(), SIGKILL);
  }
  ++gCommits;
  // A non-zero result would turn the commit into a rollback.
  return 0;
}
}  // namespace

void watchCommitsForFault(sqlite3* db) {
  static const long limit = [] {
    const char* text = std::getenv("BRINECAST_KILL_AFTER_WRITES");
    long n = -1;
    if (text && std::from_chars(text, text + std::strlen(text), n).ec != std::errc()) n = -1;
    return n;
  }();
  gLimit = limit;
  if (gLimit >= 0) sqlite3_commit_hook(db, onCommit, nullptr);
}

}  // namespace bc
#endif
