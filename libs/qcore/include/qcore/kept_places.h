// Host paths kept in a workspace's own state files (the drive mappings,
// the ledgers of work files, the current road route). A workspace keeps
// what lies inside its folder relative to that folder, so that a copy or a
// moved workspace works on itself alone; only what lies outside (the
// program folder "A:" names) is kept as a host path.
#pragma once

#include <filesystem>

namespace qor {

enum class KeptPlace {
  Own,      // in the workspace's own folder
  Moved,    // kept by the workspace this one was copied or moved from
  Outside,  // outside any workspace
};

struct Kept {
  std::filesystem::path path;  // the host path to use (absolute)
  KeptPlace place = KeptPlace::Outside;
};

// The form in which the workspace at `root` keeps the host path `host`:
// relative to `root` when it lies inside it, else the absolute path.
std::filesystem::path place_to_keep(const std::filesystem::path& root, const std::filesystem::path& host);

// Where a kept path lies for the workspace at `root`. A relative one lies
// in the workspace; an absolute one inside `root` is its own. An absolute
// one inside another workspace (a folder that holds "drives" and
// "settings"; or, where that folder is gone, a path that goes on through
// "drives" and a drive letter) is one an older copy of this workspace
// kept: it is taken as the same place in this workspace, never followed
// into the other. Any other is outside.
Kept kept_place(const std::filesystem::path& root, const std::filesystem::path& kept);

}  // namespace qor
