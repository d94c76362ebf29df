// Files open for writing in the processes of a workspace: a drawing that
// one process holds open to change and write back is not opened so by
// another, which would write its own state over the first one's (or the
// other way round) and lose one of them.
//
// A claim is an exclusive lock (flock) of a lock file of the workspace,
// run/locks/<key>, one per file (its full path, links followed). Claims of
// one process count: the same file claimed twice in a process is one
// claim, released with its last release. The lock file holds the id of the
// process that holds the claim. A process that ends gives its claims up
// with it. Without an open workspace every claim is granted.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace qor {

// Claims `file` (a host path) for writing. False when another process holds
// it; `holder` then gets that process's id (0 when unknown).
bool claim_for_writing(const std::filesystem::path& file, pid_t* holder = nullptr);
// Gives one claim of this process back.
void release_writing(const std::filesystem::path& file);

}  // namespace qor
