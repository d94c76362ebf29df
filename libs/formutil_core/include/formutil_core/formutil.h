// The form-template utility's working parts, without a toolkit: the
// folders it uses, the list of user form templates and its list file, the
// file-name rules, the mirror with the shared folder under its lock file,
// saving to and reading from removable media and the conversion of
// old-format forms. Paths are suite paths (code page 932); folders end
// with "\". Messages are numbered as the program shows them (messages.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formu {

struct Folders {
  std::string user;     // SYSCAB_USERINF + "KYOUYU\USERFORM\"
  std::string shared;   // COMMON_SYSCAB_USERINF + "KYOUYU\USERFORM\"; empty when the value is not set
  std::string work;     // QorTEMP + "QorFORM\"
  std::string form;     // QorFORM: the editor and the converter
  std::string old;      // old-format forms (QorVarnok HYO)
  char lock_drive = 0;  // the drive of COMMON_SYSCAB_USERINF (its first letter)
  bool network = false; // QorLAN MyNetID is a non-zero number
};

// Reads the folders from the registry and makes the user-form and work
// folders when missing. The shared folder is never made here.
Folders ReadFolders();

// One template of a list: key (file name upper-cased), form name, paper
// text and date.
struct FormEntry {
  std::string file, name, paper, date;
};

// The paper text of a paper code: "A4横", "B5縦", "11x10", "?".
std::string PaperText(int code, bool landscape);
// "N件 ".
std::string CountText(size_t count);
// The entry of one template file; false when its information cannot be read.
bool ReadFormEntry(const std::string& path, FormEntry& entry);
// Rebuilds the list file `list_file` from the "*.CFD" files of `folder`
// (section USERFORM, key the upper-cased file name, value name,paper,date).
// False when it cannot be written.
bool BuildFormList(const std::string& folder, const std::string& list_file);
// The entries of a list file in its key order. A damaged line (no two
// commas) is shown with what it holds; a missing file is an empty list.
std::vector<FormEntry> ReadFormList(const std::string& list_file);

// The file-name rule of the rename dialog: no single-byte character from
// blank to "/", ":" to "?", "[" to "^", "{" to "~"; double-byte characters
// pass whole. Empty names fail too.
bool IsValidFileName(std::string_view name);
// The old-format form of a template file name: its name without the last
// three characters, then "表", in the old-format folder.
std::string OldFormPath(const Folders& f, std::string_view cfd_name);
bool OldFormExists(const Folders& f, std::string_view cfd_name);
// A plain file at the suite path `path`.
bool FileExists(const std::string& path);

}  // namespace formu
