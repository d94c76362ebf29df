// The undo record of an item: after each successful command the old
// state is saved in the backup folder and the opposite command recorded,
// each file once per item. A line is recorded only once its backup is
// there; a backup that fails is reported.
#include <algorithm>

#include "installer_core/installer.h"
#include "progrunner/progrunner.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "script_run.h"
#include "suite_files.h"

namespace inst {

// The record is held in memory from its header on and written whole: at
// once for its header, block and notes lines, and for the opposite
// commands once per undo step, before the step's change reaches its target
// (a registry value: before it is changed).
void ScriptRun::StartRecord(std::string_view header) {
  record_lines_.emplace();
  AppendRecordLine(header);
}

void ScriptRun::WriteRecord() {
  record_dirty_ = false;
  if (!WriteSuiteFile(record_, record_lines_->text)) throw InstallError("cannot write " + record_);
}

void ScriptRun::FlushRecord() {
  if (record_lines_ && record_dirty_) WriteRecord();
}

bool ScriptRun::RecordContains(std::string_view text) const {
  if (!record_lines_) return false;
  if (record_lines_->index.Contains(text)) return true;
  for (const RecordEnd& e : record_lines_->ends)
    if (e.line.find(text) != std::string::npos) return true;
  return false;
}

bool ScriptRun::NotYetRecorded(std::string_view text) const {
  return !record_lines_ || !record_lines_->index.Contains(text);
}

void ScriptRun::InsertRecordLine(std::string_view line) {
  if (!record_lines_ || record_lines_->ends.empty()) return;
  Record& r = *record_lines_;
  std::string bytes;
  AppendLine(bytes, line);
  // From the last end back, so that the places of the earlier ones hold.
  for (size_t i = r.ends.size(); i-- > 0;) r.text.insert(r.ends[i].at, bytes);
  for (size_t i = 0; i < r.ends.size(); ++i) r.ends[i].at += (i + 1) * bytes.size();
  if (!line.starts_with("INSTEND")) r.index.Add(line);
  record_dirty_ = true;
}

void ScriptRun::AppendRecordLine(std::string_view line) {
  if (!record_lines_) return;
  Record& r = *record_lines_;
  if (line.starts_with("INSTEND"))
    r.ends.push_back(RecordEnd{r.text.size(), std::string(line)});
  else
    r.index.Add(line);
  AppendLine(r.text, line);
  WriteRecord();
}

bool ScriptRun::SaveToBackupFolder(const std::string& from, const std::string& rel) {
  const std::string to = backup_folder_ + rel;
  const std::string folder = prun::SplitPath(to).first;
  if (!folder.empty() && !MakeSuiteFolder(folder)) return false;
  return prun::CopyTree(from, to) == 1 && SuiteFileExists(to);
}

void ScriptRun::BackupStep(std::string_view line, const std::string& target) {
  if (!record_on_) return;
  BackupLines(line, target);
  FlushRecord();
}

void ScriptRun::BackupLines(std::string_view line, const std::string& target) {
  std::vector<std::string> rels;
  std::vector<std::string> listed;
  const std::string staging = env_.staging + "\\";
  if (prun::ListTreeFiles(env_.staging, listed)) {
    for (const std::string& path : listed)
      if (path.size() > staging.size() && qor::iequal_sjis(path.substr(0, staging.size()), staging))
        rels.push_back(path.substr(staging.size()));
  }
  std::sort(rels.begin(), rels.end());  // the order of the records does not hang on the folder's
  // The key: the file name of the second word (of the path after the letter for "D").
  std::string key;
  if (line[0] == 'D') {
    key = prun::SplitPath(line.substr(1)).second;
  } else {
    const std::vector<std::string> words = SplitWords(line);
    if (words.size() > 1) key = prun::SplitPath(words[1]).second;
  }
  prun::RemoveBlanks(key);

  switch (line[0]) {
    case '@':
      if (line.starts_with("@ENDAPPS") && NotYetRecorded("@ENDAPPS")) InsertRecordLine("@ENDAPPS");
      return;
    case 'R':
      BackupRegistry(line);
      return;
    case 'A':
    case 'P':
    case 'B':
    case 'C':
    case 'D':
    case 'L':
      break;
    default:
      return;
  }
  if (key.empty() || !NotYetRecorded(key)) return;
  switch (line[0]) {
    case 'A':
    case 'P': {
      const std::string stage = env_.backup_stage + "\\";
      bool saved = true;
      for (const std::string& name : prun::FilesByMask(stage, key)) saved = SaveToBackupFolder(stage + name, name) && saved;
      if (saved)
        InsertRecordLine(std::string(line[0] == 'A' ? "P " : "A ") + key + " " + target);
      else
        Fail(kDamaged, line);
      break;
    }
    case 'B':
    case 'C':
      BackupCopies(line, target, rels);
      break;
    case 'D':
      BackupDeleted(line, target, rels);
      break;
    case 'L':
      BackupUnpacked(line, key, target, rels);
      return;  // its ";" line is always written
  }
  if (HasWildcard(key)) InsertRecordLine(";" + key);
}

void ScriptRun::BackupCopies(std::string_view line, const std::string& target, const std::vector<std::string>& rels) {
  for (const std::string& rel : rels) {
    if (SuiteFileExists(target + rel)) {
      if (SaveToBackupFolder(target + rel, rel))
        InsertRecordLine("C " + rel + " " + target);
      else
        Fail(kDamaged, line);
    } else {
      InsertRecordLine("D " + target + rel);
    }
  }
}

void ScriptRun::BackupDeleted(std::string_view line, const std::string& target, const std::vector<std::string>& rels) {
  for (const std::string& rel : rels) {
    if (SaveToBackupFolder(env_.staging + "\\" + rel, rel))
      InsertRecordLine("C " + rel + " " + target);
    else
      Fail(kDamaged, line);
  }
}

void ScriptRun::BackupUnpacked(std::string_view line, const std::string& key, const std::string& target,
                               const std::vector<std::string>& rels) {
  const std::string stage = env_.backup_stage + "\\";
  int saved = 0;
  bool copies_ok = true;
  for (const std::string& rel : rels) {
    const std::string old = target + rel;
    if (!SuiteExists(old)) {
      InsertRecordLine("D " + old);
      continue;
    }
    ++saved;
    const std::string to = stage + rel;
    const std::string folder = prun::SplitPath(to).first;
    if (SuiteFolderExists(old)) {
      copies_ok = MakeSuiteFolder(to) && prun::CopyTree(prun::WithSeparator(old), prun::WithSeparator(to)) == 1 && copies_ok;
    } else {
      copies_ok = MakeSuiteFolder(folder) && prun::CopyTree(old, to) == 1 && copies_ok;
    }
  }
  if (saved > 0) {
    const std::string archive = key.substr(0, key.find('.')) + ".LZH";
    const int rc = copies_ok ? prun::RunDetached(env_.archiver_program,
                                                 {prun::SplitPath(env_.archiver_program).second, "a", "-rxcmn",
                                                  stage + archive, "*"},
                                                 env_.backup_stage)
                             : -1;
    if (rc == 0 && SaveToBackupFolder(stage + archive, archive))
      InsertRecordLine("L " + archive + " " + target);
    else
      Fail(kDamaged, line);
  }
  InsertRecordLine(";" + key);
}

void ScriptRun::BackupRegistry(std::string_view line) {
  RegistryLine r;
  if (!ReadRegistryLine(line, r)) return;
  const auto hive = r.local_machine ? qor::reg::Hive::LocalMachine : qor::reg::Hive::CurrentUser;
  if (!qor::reg::key_exists(hive, r.key)) return;
  const std::string path =
      std::string(r.local_machine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + r.key + "\\" + r.name;
  const auto old = qor::reg::get_string(hive, r.key, r.name);
  // The old value is recorded once per item; a later change of the same
  // value is still made.
  if (NotYetRecorded("\"" + path + "\"")) {
    if (old)
      InsertRecordLine("R \"" + path + "\" \"" + *old + "\"");
    else if (!r.remove)
      InsertRecordLine("R \"" + path + "\"");
  }
  FlushRecord();
  if (r.remove)
    qor::reg::delete_value(hive, r.key, r.name);
  else if (!qor::reg::set_string(hive, r.key, r.name, r.value))
    Fail(kDamaged, line);
}

}  // namespace inst
