// The install steps "L" (an LZH archive unpacked by the archiver program)
// and "A", "P" (lines added to or removed from list files, the scrambled
// installed-package list among them).
#include <cctype>

#include "installer_core/installer.h"
#include "installer_core/list_edit.h"
#include "progrunner/progrunner.h"
#include "qcore/text.h"
#include "script_run.h"
#include "suite_files.h"

namespace inst {

bool ScramblePackageList(std::string_view plain_file, std::string_view scrambled_file) {
  auto bytes = ReadSuiteFile(plain_file);
  if (!bytes) return true;
  ScrambleBytes(*bytes);
  return WriteSuiteFile(scrambled_file, *bytes);
}

bool UnscramblePackageList(std::string_view scrambled_file, std::string_view plain_file) {
  auto bytes = ReadSuiteFile(scrambled_file);
  if (!bytes) return true;
  UnscrambleBytes(*bytes);
  return WriteSuiteFile(plain_file, *bytes);
}

// "L archive target": the archive is copied into the staging folder and
// unpacked there with its folders; the dispatcher puts the tree in place.
StepResult ScriptRun::DoUnpack(const std::vector<std::string>& words) {
  if (words.size() < 3) return {kDamaged, {}};
  const std::string archive = prun::MediaPath(in_.media_folder, words[1]);
  const std::string target = prun::WithSeparator(words[2]);
  if (!MakeSuiteFolder(target)) return {kDamaged, {}};
  const std::string name = prun::SplitPath(archive).second;
  const std::string staged = env_.staging + "\\" + name;
  if (!SuiteFileExists(archive) || prun::CopyTree(archive, staged) == 0) return {kDamaged, {}};
  ClearReadOnly(staged);
  const int rc = prun::RunDetached(env_.archiver_program,
                                   {prun::SplitPath(env_.archiver_program).second, "x", "-rxcmn", staged},
                                   env_.staging);
  RemoveSuiteFile(staged);
  if (rc != 0) return {kDamaged, {}};
  return {0, target};
}

// "A file target" and "P file target".
StepResult ScriptRun::DoListEdit(std::string_view text) {
  const std::string line = prun::WithoutSeparator(text);
  const std::vector<std::string> words = SplitWords(line);
  if (words.size() < 3) return {kDamaged, {}};
  const bool add = line[0] == 'A';
  std::string target = words[2];

  // The installed-package list: its lines are edited in plain form in the
  // work folder and go back scrambled.
  const std::string install_upper = qor::upper_sjis(env_.install_folder);
  const std::string& file = words[1];
  if (words.size() == 3 && words[2] == install_upper) {
    const bool numbered = file.size() == 10 && file.starts_with("PACKAGE.") && std::isdigit(static_cast<unsigned char>(file[8])) &&
                          std::isdigit(static_cast<unsigned char>(file[9]));
    if (file == "PACKAGE.INF" || numbered) {
      in_.package_list_name_ = file;
      target = qor::upper_sjis(env_.work_folder);
    }
  }
  const std::string source = prun::MediaPath(in_.media_folder, file);
  const auto [source_folder, name] = prun::SplitPath(source);
  const bool package = !in_.package_list_name_.empty() && name == in_.package_list_name_;
  if (package) UnscramblePackageList(env_.install_folder + "\\package.5", env_.work_folder + "\\" + name);

  // The media files for the undo record.
  const std::string backup_stage = env_.backup_stage + "\\";
  prun::CopyFilesByMask(source_folder, backup_stage, name);
  for (const std::string& n : prun::FilesByMask(backup_stage, name)) ClearReadOnly(backup_stage + n);
  if (prun::FileExistsByMask(source) != 0) return {kDamaged, {}};

  target = prun::WithSeparator(target);
  const std::string staging = env_.staging + "\\";
  prun::CopyFilesNamedIn(target, staging, source_folder, name);
  std::vector<std::string> names;
  if (HasWildcard(name))
    names = prun::FilesByMask(staging, name);
  else
    names.push_back(name);
  for (const std::string& n : names) {
    const auto list = ReadSuiteFile(staging + n);
    const auto fragment = ReadSuiteFile(source_folder + n);
    if (add) {
      const auto edited = AddListLines(list, fragment.value_or(""));
      if (edited && !WriteSuiteFile(staging + n, *edited)) return {kDamaged, {}};
    } else if (!WriteSuiteFile(staging + n, RemoveListLines(list, fragment))) {
      return {kDamaged, {}};
    }
  }
  if (package) {
    if (!ScramblePackageList(staging + name, staging + "package.5")) return {kDamaged, {}};
    RemoveSuiteFile(env_.work_folder + "\\" + name);
    ClearReadOnly(staging + name);
    RemoveSuiteFile(staging + name);
    return {0, env_.install_folder + "\\"};
  }
  return {0, target};
}

}  // namespace inst
