// The run of one item's script: the command dispatcher, the install
// steps and the undo record the run keeps. Internal to the library.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "installer_core/installer.h"
#include "substring_index.h"

namespace inst {

// A file-system failure that ends the worker (reported with -13).
class InstallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a step gives back: its result and the folder the staged files go to.
struct StepResult {
  int result = 0;
  std::string target;
};

class ScriptRun {
 public:
  ScriptRun(Installer& installer, int item, bool new_control_number);
  void Run();

  // Exposed for the steps' own files.
  StepResult DoCopy(const std::vector<std::string>& words, bool macros);
  StepResult DoDelete(std::string_view line);
  StepResult DoRegistry(std::string_view line);
  StepResult DoProgram(std::string_view line);
  StepResult DoEndApps(std::string_view line);
  StepResult DoUnpack(const std::vector<std::string>& words);
  StepResult DoListEdit(std::string_view line);

 private:
  void RunScriptCommand(std::string line);
  void Fail(int code, std::string_view line);

  // The undo record.
  void StartRecord(std::string_view header);
  void WriteRecord();
  void FlushRecord();  // writes it when a line was inserted since the last write
  bool NotYetRecorded(std::string_view text) const;
  void InsertRecordLine(std::string_view line);
  void AppendRecordLine(std::string_view line);
  bool RecordContains(std::string_view text) const;
  void BackupStep(std::string_view line, const std::string& target);
  void BackupLines(std::string_view line, const std::string& target);
  void BackupCopies(std::string_view line, const std::string& target, const std::vector<std::string>& rels);
  void BackupDeleted(std::string_view line, const std::string& target, const std::vector<std::string>& rels);
  void BackupUnpacked(std::string_view line, const std::string& key, const std::string& target,
                      const std::vector<std::string>& rels);
  void BackupRegistry(std::string_view line);
  bool SaveToBackupFolder(const std::string& from, const std::string& rel);

  Installer& in_;
  const InstallEnvironment& env_;
  const int item_;
  const InstallItem& entry_;
  const bool new_control_number_;
  std::string backup_folder_;  // record root \ FolderName \ MediaNo \ (with its "\")
  std::string record_;         // the undo record
  // The record once its header is written: its bytes as they are written,
  // where each line beginning "INSTEND" starts (lines are inserted before
  // each of those) with the line, and an index of every line but those.
  struct RecordEnd {
    size_t at;
    std::string line;
  };
  struct Record {
    std::string text;
    std::vector<RecordEnd> ends;
    SubstringIndex index;
  };
  std::optional<Record> record_lines_;
  bool record_dirty_ = false;
  bool record_on_ = true;
};

// The header line of the media's scripts: VersionText in upper case, "/"
// and the control number.
std::string ScriptHeader(const ControlFile& control);

// Whether a file name holds "*" or "?".
inline bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The words of a command line (blanks already collapsed).
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace inst
