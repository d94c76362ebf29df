// The install steps that copy, delete, change the registry and run
// programs ("B", "C", "D", "R", "X", "@").
#include "installer_core/installer.h"
#include "progrunner/progrunner.h"
#include "qcore/settings.h"
#include "script_run.h"
#include "suite_files.h"

namespace inst {

namespace {

std::string ProgramName(std::string_view program) { return prun::SplitPath(program).second; }

}  // namespace

// "C file target" and "B file target" (a text copy with the macros filled
// in). A target ending in "\" keeps the source's name.
StepResult ScriptRun::DoCopy(const std::vector<std::string>& words, bool macros) {
  StepResult step;
  if (words.size() < 3) return {kDamaged, {}};
  const std::string source = prun::MediaPath(in_.media_folder, words[1]);
  auto [folder, name] = prun::SplitPath(words[2]);
  if (name.empty()) name = prun::SplitPath(source).second;
  step.target = folder;
  // A media file that is not there is a broken media, not a copy of nothing.
  if (!SuiteFileExists(source) || (!folder.empty() && !MakeSuiteFolder(folder))) return {kDamaged, {}};
  const std::string staged = env_.staging + "\\" + name;
  if (macros) {
    const auto text = ReadSuiteFile(source);
    if (!text) return {kDamaged, {}};
    std::string out;
    for (std::string line : SplitLines(*text)) {
      for (const auto& [macro, value] : env_.macros) prun::ReplaceAllText(line, macro, value);
      out += line + "\r\n";
    }
    if (!WriteSuiteFile(staged, out)) return {kDamaged, {}};
  } else if (prun::CopyTree(source, staged) == 0) {
    return {kDamaged, {}};
  }
  ClearReadOnly(staged);
  return step;
}

// "D path": the matching files are staged (for the undo record) and
// deleted. The result 1 keeps them from being put back; a file that stays
// fails the step.
StepResult ScriptRun::DoDelete(std::string_view line) {
  std::string_view path = line.substr(1);
  while (!path.empty() && path[0] == ' ') path.remove_prefix(1);
  const auto [folder, mask] = prun::SplitPath(path);
  prun::CopyFilesByMask(folder, env_.staging + "\\", mask);
  if (prun::DeleteFilesByMask(folder, mask) != 1) return {kDamaged, {}};
  return {1, folder};
}

// "R key-path [value]". With an undo record the change is made by the
// undo step once it has recorded the old value.
StepResult ScriptRun::DoRegistry(std::string_view line) {
  RegistryLine r;
  if (!ReadRegistryLine(line, r)) return {kDamaged, {}};
  if (record_on_) return {1, {}};
  const auto hive = r.local_machine ? qor::reg::Hive::LocalMachine : qor::reg::Hive::CurrentUser;
  if (!qor::reg::key_exists(hive, r.key)) return {kDamaged, {}};
  if (r.remove) {
    qor::reg::delete_value(hive, r.key, r.name);  // a value that is not there is no error
    return {1, {}};
  }
  return {qor::reg::set_string(hive, r.key, r.name, r.value) ? 1 : kDamaged, {}};
}

// "X program ["argument"]": the argument reaches the program as one
// argument; no shell reads the line. The exit code is the result.
StepResult ScriptRun::DoProgram(std::string_view line) {
  const ProgramLine p = ReadProgramLine(line);
  std::vector<std::string> argv{ProgramName(p.program)};
  if (!p.argument.empty()) argv.push_back(p.argument);
  return {prun::RunDetached(p.program, argv, env_.tools_folder), {}};
}

// "@ENDAPPS": the suite's applications are ended once in the life of the
// process, after the user has been told.
StepResult ScriptRun::DoEndApps(std::string_view line) {
  if (line.substr(0, 8) != "@ENDAPPS" || in_.applications_ended) return {1, {}};
  MessageBoxRequest box;
  box.text = "アプリケーションの強制終了を行います。\r未保存のデータがある場合は保存した後、ＯＫを押してください。";
  box.caption = "強制終了";
  in_.Show(box);
  in_.applications_ended = true;
  prun::RunDetached(env_.app_stopper, {ProgramName(env_.app_stopper), "/NONUI"}, env_.tools_folder);
  return {1, {}};
}

}  // namespace inst
