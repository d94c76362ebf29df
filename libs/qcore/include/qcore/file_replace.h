// Replacing a file whole through a temporary file beside it.
//
// The new content goes to a temporary of its own, "<file><suffix>.<process
// id>.<count>", in the folder of the real file (a symbolic link is followed
// to its target, so the link stays a link), made exclusively and with the
// target's mode and, where the process may, its owner and group. No two
// replacements share a temporary, so replacements of one file by several
// processes at once never mix: each renames a complete file and the last
// one wins whole. Only a complete, synced temporary is renamed over the
// target, and the folder is synced after the rename so that the new name
// itself survives a power loss. While a replacement is under way its
// temporary is locked (flock), so a temporary nobody holds is one left by a
// crash.
#pragma once

#include <filesystem>
#include <cstddef>
#include <string_view>

namespace qor {

namespace fs = std::filesystem;

// The file `path` names, symbolic links followed (a dangling link gives the
// file it points to); `path` itself when it is no link.
fs::path link_target(const fs::path& path);

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the temporary for the file `path` names. False when it cannot be
  // made (nothing is left behind).
  bool begin(const fs::path& path, std::string_view suffix);
  // The temporary's descriptor, for writing (-1 before begin).
  int fd() const { return fd_; }
  // Syncs and closes the temporary, renames it over the target and syncs
  // the folder. False leaves the target as it was (or, when only the
  // folder sync failed, renamed but not known to be durable) and removes
  // the temporary. Not `durable`, nothing is synced: for a work file that
  // its owner syncs when it puts it in place.
  bool commit(bool durable = true);
  // Drops the temporary (also done by the destructor when not committed).
  void abandon();

 private:
  fs::path target_, temp_;
  int fd_ = -1;
};

// Puts the finished file `finished` (a work file written whole by other
// means, in the folder of the target) at the place of the file `path`
// names: synced, renamed over it (links followed) and the folder synced.
// False leaves the target as it was and removes `finished`.
bool put_in_place(const fs::path& finished, const fs::path& path);

// Writes all `n` bytes to `fd` (short writes continued, interrupted ones
// retried); false on the first failure.
bool write_all(int fd, const void* data, size_t n);

// Replaces the file `path` names whole with `bytes`, through a
// FileReplacement with `suffix`. False leaves the file as it was.
bool replace_whole(const fs::path& path, std::string_view bytes, std::string_view suffix);

// Removes the temporaries of the file `path` names that no replacement
// holds: ones left behind by a crash ("<file><suffix>.<process id>.<count>",
// and, with `older_form`, "<file><suffix>" as earlier versions named them;
// without it a file of that name is never taken for a temporary).
void remove_stale_replacement(const fs::path& path, std::string_view suffix, bool older_form = true);
// The same for every file of `folder`: the temporaries of replacements
// with `suffix` that no replacement holds.
void remove_stale_replacements_in(const fs::path& folder, std::string_view suffix);
// The same for the file `path` names, whatever suffix its replacements
// used ("<file>.<suffix>.<process id>.<count>").
void remove_stale_replacements_of(const fs::path& path);

}  // namespace qor
