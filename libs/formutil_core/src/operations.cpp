// Delete, rename and the editor's command line.
#include "formutil_core/operations.h"

#include <filesystem>

#include "formutil_core/media.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cfrmio/y4cfrmio.h"

namespace formu {

namespace fs = std::filesystem;

// One file present is enough to start; DeleteSet then stops with 4 at the first missing one. An
// empty list gives 5.
int DeleteForms(const Folders& f, const std::vector<std::string>& files, Ui& ui) {
  bool any = false;
  for (const auto& n : files) any = any || FileExists(f.user + n);
  if (!any) {
    ui.Message(5, {});
    return 5;
  }
  return DeleteSet(f.user, files, ui);
}

// `file` receives the upper-cased name with its extension unless the result is 9. Results 9, 11
// and 18 are message codes, but 5 matches the overwrite question of ConfirmText, not message 5.
int CheckNewFileName(const Folders& f, const std::string& entry, std::string& file) {
  if (!IsValidFileName(entry)) return 9;
  file = qor::upper_sjis(entry, qor::LeadSet::High) + ".CFD";
  const int32_t there = CfaFormExist2(file.c_str());
  if (there == 1) return 18;
  if (OldFormExists(f, file)) return 11;
  return there == 2 ? 5 : 0;
}

// An empty `form_name` or `new_file` leaves that part as it is. The form name is written first,
// while `path` still names the file, and it stays changed if the file rename then fails.
int RenameForm(const Folders& f, const std::string& file, const std::string& form_name, const std::string& new_file,
               Ui& ui) {
  const std::string path = f.user + file;
  if (!FileExists(path)) {
    ui.Message(4, file);
    return 4;
  }
  if (!form_name.empty()) {
    CdaDocInf inf{};
    char name[41] = {};
    // The form's present information is read first so that writing the new name hands the same
    // `inf` back.
    if (CfaGetFormInfDirect(path.c_str(), &inf, name) != 0 ||
        CfaPutFormInfDirect(path.c_str(), &inf, form_name.c_str()) != 0) {
      ui.Message(8, {});
      return 8;
    }
  }
  // Compared in upper case, so a name that differs in case alone causes no rename.
  if (!new_file.empty() && qor::upper_sjis(new_file, qor::LeadSet::High) != qor::upper_sjis(file, qor::LeadSet::High)) {
    const qor::HostPath from = qor::host_path(path), to = qor::host_path(f.user + new_file);
    std::error_code ec;
    // A file of the new name is replaced whole by the rename itself.
    if (!from.ok() || !to.ok()) {
      ui.Message(10, {});
      return 10;
    }
    fs::rename(from.path, to.path, ec);
    if (ec) {
      ui.Message(10, {});
      return 10;
    }
  }
  return 0;
}

std::vector<std::string> EditorCommand(const Folders& f, const std::string& file) {
  return {qor::program_file_in(f.form, "SHTEDITR.EXE"), qor::full_suite_path(f.user + file)};
}

}  // namespace formu
