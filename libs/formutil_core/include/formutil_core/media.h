// Saving templates to removable media, reading them back, and old-format
// forms converted through the converter OLDFMCNV.
#pragma once

#include <string>
#include <vector>

#include "formutil_core/formutil.h"
#include "formutil_core/messages.h"

namespace formu {

// Free space of a drive in KB; -1 when it cannot be asked (not ready).
int FreeSpaceKB(char drive);
// Sum over the files of size / 1024 + 1 (a missing file counts 1).
int NeededSpaceKB(const std::string& folder, const std::vector<std::string>& files);
// Drive test by the probe: usable (0, 19, 31) and write-protected (19, 31).
struct DriveState {
  bool usable = false, protect = false;
};
DriveState TestDrive(char drive);
// The medium's template folder "X:\USERFORM\" and old-form folder (the
// root of A and B, "X:\帳票作成\" elsewhere).
std::string MediumFormFolder(char drive);
std::string MediumOldFolder(char drive);

// The drive box of both media dialogs: the removable drives of the
// workspace, each "X:" with a suffix by its place among all drives (the
// first "FD3.5ｲﾝﾁ", the second "FD5.25ｲﾝﾁ", any later "ﾘﾑｰﾊﾞﾌﾞﾙ ﾃﾞｨｽｸ").
struct MediaDrive {
  char letter = 0;
  std::string text;
};
std::vector<MediaDrive> MediaDrives();
// The drive selected first: the first usable one of the list, else A.
char FirstUsableDrive(const std::vector<MediaDrive>& drives);

enum class Target { File, UserForm };
// Copies `files` from `from` to `to`: message 3 when free space - 10 KB is
// less than needed (nothing copied), 4 for a missing source, the overwrite
// question for a target that holds the file, 6 for a failed copy. Answers
// the message shown (0 when all went). Each file arrives whole or not at all.
int CopySet(const std::string& from, const std::string& to, std::vector<std::string>& files, Target target, Ui& ui);
// Deletes `files` of `folder`: 4 missing, 7 failed; 0 when all went.
int DeleteSet(const std::string& folder, const std::vector<std::string>& files, Ui& ui);

// Saving checked templates to the medium of `drive`: 1 drive not usable, 2
// write-protected, else CopySet's answer into "X:\USERFORM\" (made).
int SaveToMedium(const Folders& f, char drive, std::vector<std::string> files, Ui& ui);

// The list of a medium: its list file is written into the work folder,
// read and deleted. Old-data mode lists "*.表" forms that have a message
// file (value name,"---------",date). A list file that cannot be written
// is message 20 and an empty list.
std::vector<FormEntry> ListMedium(const Folders& f, char drive, bool old_data, Ui& ui);

// After templates arrived in the user-form folder: a name of a provided
// form (question 19) or of an old-format form (question 12) is renamed or
// the copy removed. The set takes the new names.
void ResolveClashes(const Folders& f, std::vector<std::string>& files, Ui& ui);

// Reads templates from the medium into the user-form folder (copy and
// clashes; the caller pulls before and refreshes after). 0 or the message.
int ReadTemplates(const Folders& f, char drive, std::vector<std::string> files, Ui& ui);

// The form name of an old form: the first line of its message file.
std::string OldFormName(const std::string& old_form_path);
// Converts old forms ("NAME.表") of the medium into templates: each is
// copied into the work folder and OLDFMCNV run on it from an argument
// vector; when every template was made they go to the user forms, else
// message 13 and the work folder is left as it was. 0 or the message.
int ConvertOldForms(const Folders& f, char drive, const std::vector<std::string>& files, Ui& ui);

}  // namespace formu
