// The records of an item and of a finished installation, and the clean-up
// of the work folders.
#include "installer_core/installer.h"
#include "progrunner/progrunner.h"
#include "suite_files.h"

namespace inst {

bool Installer::WriteItemRecords(const InstallItem& item, bool new_control_number) {
  const std::string folder = env_.record_root + "\\" + control.FolderName + "\\";
  const std::string backup_folder = folder + control.MediaNo + "\\";
  if (!MakeSuiteFolder(backup_folder)) return false;
  if (item.kind == 1 && new_control_number) {
    // The media's control file and, after it, the version installed before.
    const auto text = ReadSuiteFile(media_folder + "\\VelmarUP.INF");
    if (!text) return false;
    const std::vector<std::string> lines = SplitLines(*text);
    std::string copy = JoinLines(lines);
    std::string installed;
    if (ReadRegistryVersion(installed) == 0)
      copy += installed + "\r\n";
    else if (!lines.empty())
      copy += lines.back() + "\r\n";
    if (!WriteSuiteFile(folder + "VelmarUP.INF", copy)) return false;
  }
  const std::string marker = backup_folder + "INST" + item.script_no + ".DA_";
  return WriteSuiteFile(marker, "");
}

void Installer::RecordInstalledRevision() {
  if (control.TargetVersion == "0.00") return;
  if (control.Version != "0.00") WriteRegistryVersion(control.Version);
  const std::vector<std::string> lines = SplitLines(ReadSuiteFile(env_.revision_list).value_or(""));
  int counted = 0;
  bool newest_is_this = false;
  for (const std::string& l : lines) {
    if (l.size() < 8) continue;
    if (counted++ == 0) newest_is_this = l.starts_with(control.ControlNo);
  }
  if (newest_is_this && counted > 1) return;
  std::string list = control.ControlNo + "\r\n";
  for (const std::string& l : lines)
    if (l.size() == 8) list += l + "\r\n";
  WriteSuiteFile(env_.revision_list, list);
}

void Installer::RemoveRevisionRecords() {
  const std::string folder = env_.record_root + "\\Revision";
  if (SuiteFolderExists(folder)) prun::DeleteTree(folder);
}

void Installer::CleanUpWorkFolders() {
  if (SuiteFolderExists(env_.backup_stage)) prun::EmptyFolder(env_.backup_stage + "\\");
  if (SuiteFolderExists(env_.staging)) prun::DeleteTree(env_.staging);
  RemoveSuiteFile(env_.work_list);
  RemoveSuiteFile(env_.work_copy);
  RemoveSuiteFile(env_.notes);
  if (applications_ended) RunRestarter();
}

int Installer::RunRestarter() {
  return prun::RunDetached(env_.restarter, {prun::SplitPath(env_.restarter).second}, env_.tools_folder);
}

}  // namespace inst
