// Owners of work and temporary files: a process named by its id and its
// start time (so a later process that happens to get the same id is
// another owner), and the workspace's ledger of what each owner made.
//
// A process notes every work file or folder it makes with own_path before
// it makes it; the note goes to run/owners/<pid>-<start> of the open
// workspace (one append, so notes of several threads never mix; a path in
// the workspace is noted relative to its folder, so that a copy of the
// workspace removes its own and never the original's). A later
// run calls remove_paths_of_dead_owners: every path noted by an owner that
// no longer runs is removed (a folder with what it holds), unless a running
// owner noted the same path, together with the temporaries a file
// replacement left beside it ("<file>.<suffix>.<pid>.<n>", when no
// replacement holds them), and the dead owner's notes go.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qor {

struct Owner {
  pid_t pid = 0;
  uint64_t start = 0;  // start time after boot, in clock ticks
  bool operator==(const Owner&) const = default;
};

// This process.
Owner self_owner();
// The process `pid` as it runs now (start 0 when there is none, or it has
// ended and waits to be reaped).
Owner running_owner(pid_t pid);
// The owner still runs: a process of that id with that start time.
bool owner_alive(const Owner& owner);

// "<pid>-<start>", and back; false for anything else.
std::string owner_tag(const Owner& owner);
bool parse_owner_tag(std::string_view tag, Owner& owner);

// Notes `path` (a host path) as made by this process. Nothing is noted
// while no workspace is open.
void own_path(const std::filesystem::path& path);
// Notes that the temporaries of replacements of the file `path` (a host
// path) that this process makes are its own (qcore/file_replace.h): the
// file itself is no work file and stays, but what a replacement of it left
// when its owner was killed goes with the owner's other paths. Noted once
// per file and process.
void own_replacements_of(const std::filesystem::path& path);
// Removes what owners that no longer run noted (above). Answers the number
// of paths removed.
int remove_paths_of_dead_owners();

}  // namespace qor
