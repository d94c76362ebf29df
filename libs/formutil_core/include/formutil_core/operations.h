// The main window's changes of user forms: delete, rename, and the
// command that opens a template in the form editor. The caller brackets a
// change with SharedSession's Pull and Refresh.
#pragma once

#include <string>
#include <vector>

#include "formutil_core/formutil.h"
#include "formutil_core/messages.h"

namespace formu {

// Deletes the templates: message 5 when none of them is there, else each
// in turn (4 missing, 7 failed, stopping). 0 when all went.
int DeleteForms(const Folders& f, const std::vector<std::string>& files, Ui& ui);

// The rename dialog's check of a new file name (without ".CFD"): 9 an
// invalid name, 18 the name of a provided form, 11 an old-format form of
// that name, 5 a user form of that name (confirmation 5 asks), else 0.
// `file` gets the new file name, upper-cased, with ".CFD".
int CheckNewFileName(const Folders& f, const std::string& entry, std::string& file);

// Renames a template: the form name when `form_name` is not empty (8 on
// failure), then the file within the user-form folder when `new_file`
// differs (a file of that name is replaced; 10 on failure). 4 when the
// template is gone. 0 when done.
int RenameForm(const Folders& f, const std::string& file, const std::string& form_name, const std::string& new_file,
               Ui& ui);

// The form editor on a template: argv[0] the host path of the form
// folder's "SHTEDITR.EXE" (empty when it is not installed), argv[1] the
// template's full suite path.
std::vector<std::string> EditorCommand(const Folders& f, const std::string& file);

}  // namespace formu
