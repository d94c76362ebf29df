// Workspace and path layer.
//
// A workspace is one folder that holds everything a session of the suite
// sees:
//   drives/<L>/            the folder behind drive letter L ("A:" is the
//                          program folder, "B:" the data folder); a drive can
//                          also be mapped elsewhere in settings/drives.ini
//   settings/registry.ini  the registry keys of the suite
//   run/                   sockets and shared state of a running session
//
// Suite paths are code page 932 texts in Windows form ("B:\データ\A.DBF",
// "A:XSLEVCNV.EXE", "\SUB\F.TXT", "F.TXT"); "/" is accepted as a separator
// too. The path layer maps them to host paths: drive letters to folders,
// existing components matched case-insensitively as Windows does, and new
// components stored as UTF-8 names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

namespace fs = std::filesystem;

class Workspace {
 public:
  // Opens the workspace at `root` for this process (and for the processes
  // it starts, through QOR_WORKSPACE). With `create`, the layout is made
  // where missing. Returns false when the folder cannot be used.
  static bool open(const fs::path& root, bool create = true);
  // True once a workspace is open; the first use opens the one named by the
  // environment variable QOR_WORKSPACE.
  static bool is_open();
  static fs::path root();
  static fs::path settings_dir();
  static fs::path run_dir();
  // Changes whenever the open workspace changes (open, close), so that what
  // a caller derived from its folders can be kept while it stays the same.
  // Taken without a lock.
  static uint64_t generation();
  // Folder behind a drive letter ('a'..'z' or 'A'..'Z'); empty when the
  // letter is not a letter or no workspace is open.
  static fs::path drive_root(char letter);
  // Map a drive letter to another host folder (kept in settings/drives.ini:
  // a folder inside the workspace relative to it, any other as a host path).
  static bool map_drive(char letter, const fs::path& folder);
  // Map a drive letter to another host folder for this process and the
  // processes it starts (the variable QOR_DRIVE_<L>, which a workspace
  // opened from them takes over settings/drives.ini); the workspace keeps
  // nothing of it.
  static bool map_drive_for_run(char letter, const fs::path& folder);
  // A removable drive whose disks are listed in settings/drives.ini
  // (section [DISKS], "B=FD1;FD2;FD3", folders relative to the root):
  // maps the drive to the disk after the one in it (the first when the
  // drive holds none of them). False when the drive has no such list or
  // its last disk is in it.
  static bool next_disk(char letter);
  // Forget the open workspace (tests).
  static void close();
};

enum class PathError {
  None = 0,
  Empty,        // no name at all
  NoWorkspace,  // no workspace is open
  BadDrive,     // a drive that is not a letter
  Escapes,      // ".." above the root of the drive or of the folder
  BadName,      // a name from data with a drive, a root or a separator
  BadBytes,     // bytes that do not form code page 932 characters
};

struct HostPath {
  fs::path path;
  PathError error = PathError::None;
  bool ok() const { return error == PathError::None; }
};

// Map a suite path to its host path. Components that exist are matched
// case-insensitively; the rest are converted to UTF-8 as given. A component
// that is not code page 932 text is refused (BadBytes): its bytes have no
// host name of their own, and two such names must not meet in one file.
// A path that names a folder (ending in a separator, a drive alone, or a
// last component "." or "..") keeps a trailing separator, so that it is
// never taken for the name of a file.
HostPath host_path(std::string_view suite_path);

// Map a name taken from data to a host path inside `folder` (a host path).
// The name may hold sub-folders but no drive, no leading root and no "..".
HostPath host_path_in(const fs::path& folder, std::string_view name);

// The host path of a program file in the suite folder `folder` (a
// separator added when it lacks one): "folder\\exe", else the same name
// without its ".EXE", as programs are installed here; empty when neither is
// a regular file.
std::string program_file_in(std::string_view folder, std::string_view exe);

// The absolute suite form of a path: "X:\DIR\NAME" with an upper-case drive
// and the current folder applied; empty when the path is not valid.
std::string full_suite_path(std::string_view suite_path);

// The suite (code page 932) form of one host name component.
std::string suite_name(const fs::path& host_component);

// Where the name of a suite path starts: just after its last separator
// ("\" or "/", never the trail byte of a double-byte character) or after
// its drive ("B:X.DAT"); 0 when it has neither. [0, name_start) is the
// folder with its separator, the rest the name ("B:\D\X.DAT" -> 5).
size_t name_start(std::string_view suite_path);

// Current drive and current folder of each drive, kept per process. The
// current folder is given and returned as "\" or "\DIR\SUB\".
char current_drive();
void set_current_drive(char letter);
std::string current_folder(char drive);
bool set_current_folder(char drive, std::string_view folder);

// Case-insensitive lookup of one existing entry of a host folder: the exact
// name when present, else the first entry equal to it ignoring ASCII case.
bool find_entry(const fs::path& folder, const std::string& utf8_name, fs::path& found);

}  // namespace qor
