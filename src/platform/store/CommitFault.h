#pragma once
// Test builds only (BC_FAULT_INJECTION): the crash campaign asks for the process to be killed
// right after the store's Nth committed transaction, by setting BRINECAST_KILL_AFTER_WRITES=N.
// The shipped build has none of this.
#ifdef BC_FAULT_INJECTION
struct sqlite3;

namespace bc {
// Counts every commit on db; once N have been made, the next one kills the process (SIGKILL)
// before it is written, so the file holds exactly the first N. Without the variable it does nothing.
void watchCommitsForFault(sqlite3* db);
}  // namespace bc
#endif
