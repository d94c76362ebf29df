// The install worker: the run of one item's script, the command
// dispatcher, and the run of all items.
#include <exception>

#include "installer_core/installer.h"
#include "progrunner/progrunner.h"
#include "qcore/text.h"
#include "script_run.h"
#include "suite_files.h"

namespace inst {

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) words.emplace_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

std::string ScriptHeader(const ControlFile& control) {
  return qor::upper_sjis(control.VersionText) + "/" + control.ControlNo;
}

ScriptRun::ScriptRun(Installer& installer, int item, bool new_control_number)
    : in_(installer),
      env_(installer.env_),
      item_(item),
      entry_(installer.items[static_cast<size_t>(item - 1)]),
      new_control_number_(new_control_number) {
  backup_folder_ = env_.record_root + "\\" + in_.control.FolderName + "\\" + in_.control.MediaNo + "\\";
  record_ = backup_folder_ + "INST" + entry_.script_no + ".DAT";
}

void ScriptRun::Fail(int code, std::string_view line) {
  ++in_.failures;
  in_.ShowInstallMessage(code, line);
}

void ScriptRun::Run() {
  const auto text = ReadSuiteFile(in_.media_folder + "\\INST" + entry_.script_no + ".DAT");
  if (!text) return;
  if (!MakeSuiteFolder(backup_folder_)) throw InstallError("cannot make " + backup_folder_);
  ScriptReader reader(ScriptHeader(in_.control), ScriptReader::Mode::Run, ProbeSuiteFile);
  bool header_matched = false;
  for (const std::string& raw : SplitLines(*text)) {
    if (in_.hooks_.before_line) in_.hooks_.before_line();
    if (in_.stop) break;
    if (raw.empty() || raw[0] == ';') continue;
    const Expansion e = ExpandRegistryRefs(raw, ReadSuiteRegistry, env_.windows_folder);
    if (e.failed) Fail(kDamaged, e.line);
    const std::string line = qor::upper_sjis(e.line);
    const LineKind kind = reader.Next(line);
    if (kind == LineKind::HeaderMismatch) return;  // another media's script: no records
    switch (kind) {
      case LineKind::Header:
        header_matched = true;
        StartRecord(line);
        break;
      case LineKind::InstBlock:
        record_on_ = false;
        break;
      case LineKind::UninstBlock:
        if (record_on_) {
          AppendRecordLine(line);
          AppendRecordLine("INSTEND");
        }
        break;
      case LineKind::NotesStart:
        if (record_on_ && !RecordContains("README")) AppendRecordLine(line);
        break;
      case LineKind::NoteLine:
        if (record_on_ && !RecordContains("READMEEND")) AppendRecordLine(line);
        break;
      case LineKind::Command:
        RunScriptCommand(line);
        break;
      default:
        break;
    }
  }
  if (header_matched && !in_.WriteItemRecords(entry_, new_control_number_))
    throw InstallError("cannot write the records of INST" + entry_.script_no + ".DAT");
}

void ScriptRun::RunScriptCommand(std::string line) {
  prun::CollapseBlanks(line);
  StepResult step;
  switch (line[0]) {
    case '@':
      step = DoEndApps(line);
      break;
    case 'A':
    case 'P':
      step = DoListEdit(line);
      break;
    case 'B':
    case 'C':
      step = DoCopy(SplitWords(line), line[0] == 'B');
      break;
    case 'D':
      step = DoDelete(line);
      break;
    case 'L':
      step = DoUnpack(SplitWords(line));
      break;
    case 'R':
      step = DoRegistry(line);
      break;
    case 'X':
      step = DoProgram(line);
      break;
    case 'Z':
      step.result = kUnsupported;
      break;
    default:
      step.result = kDamaged;
      break;
  }
  const int done = ++in_.commands_done;
  if (in_.hooks_.progress) in_.hooks_.progress(item_, done);
  if (step.result < 0) {
    Fail(step.result, line);
  } else {
    BackupStep(line, step.target);
    if (step.result == 0 && prun::CopyTree(env_.staging + "\\", step.target) == 0 && line[0] != 'C')
      Fail(kDamaged, line);
  }
  // What a failed step left staged must not reach the next one.
  prun::EmptyFolder(env_.staging + "\\");
  prun::EmptyFolder(env_.backup_stage + "\\");
}

void Installer::RunInstallScript(int item, bool new_control_number) {
  if (item < 1 || item > ItemCount()) return;
  try {
    ScriptRun(*this, item, new_control_number).Run();
  } catch (const std::exception& e) {
    worker_error = e.what();
  } catch (...) {
    worker_error = "unknown error";
  }
  if (!worker_error.empty()) ShowInstallMessage(kDamaged, worker_error);
}

WorkerResult Installer::RunAllItems(bool new_control_number) {
  WorkerResult result;
  stop = false;
  commands_done = 0;
  current_item = 0;
  failures = 0;
  worker_error.clear();
  for (int i = 1; i <= ItemCount() && !stop && worker_error.empty(); ++i) {
    current_item = i;
    if (hooks_.progress) hooks_.progress(i, 0);
    if (items[static_cast<size_t>(i - 1)].command_count != 0) RunInstallScript(i, new_control_number);
  }
  result.error = worker_error;
  result.stopped = stop;
  result.completed = !stop && result.error.empty();
  result.failures = failures;
  return result;
}

}  // namespace inst
