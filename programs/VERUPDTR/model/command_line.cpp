/*
 * Turns the installer's arguments into a media folder and an install flag, and maps a host folder
 * back to a drive-letter path by comparing it with the workspace's drive roots.
 */
#include "command_line.h"

#include <system_error>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace verup {

namespace {

std::string current_folder() {
  const char drive = qor::current_drive();
  return prun::WithoutSeparator(std::string(1, drive) + ":" + qor::current_folder(drive));
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args, std::string_view program_folder) {
  CommandLine line;
  bool folder_given = false;
  for (const std::string& raw : args) {
    const std::string arg = qor::upper_sjis(raw);
    if (arg.rfind("/D", 0) == 0) {
      folder_given = true;
      line.media = arg.size() == 2 ? current_folder() : arg.substr(2);
    } else if (arg.rfind("/I", 0) == 0) {
      line.install = true;
    } else if (arg.rfind("/U", 0) == 0) {
      line.install = false;
    } else if (folder_given && arg.rfind("/", 0) != 0) {
      // An unquoted "/DC:\MY DISK\" arrives as two arguments, "/DC:\MY" and "DISK\", and is joined
      // to "C:\MY DISK\". The separator is cut after the loop, once the last piece is known.
      line.media += " " + arg;
    }
  }
  line.media = prun::WithoutSeparator(line.media);
  if (!folder_given && !program_folder.empty() && prun::InstallDiskPresent(program_folder) == 0)
    line.media = std::string(program_folder);
  return line;
}

std::string SuiteFolderOf(const std::filesystem::path& host_folder) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(host_folder, ec);
  if (ec || !qor::Workspace::is_open()) return {};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::filesystem::path root = std::filesystem::weakly_canonical(qor::Workspace::drive_root(letter), ec);
    if (ec || root.empty()) continue;
    // The comparison is purely textual, which is why both paths are made canonical first. A folder
    // outside the root gives a path starting with "..", the root itself gives ".".
    const std::filesystem::path rel = folder.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") continue;
    std::string suite = std::string(1, letter) + ":";
    for (const auto& part : rel)
      if (part != ".") suite += "\\" + qor::suite_name(part);
    return suite;
  }
  return {};
}

}  // namespace verup
