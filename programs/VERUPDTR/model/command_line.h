// The installer's command line and where its media is when none is named.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace verup {

struct CommandLine {
  std::string media;    // the media folder (suite path), empty when unknown
  bool install = true;  // false after "/U", which this installer refuses
};

// Reads the arguments (code page 932, each taken in upper case): "/D" +
// folder names the media ("/D" alone the current folder), an argument
// without "/" after it joins the folder with one blank (a folder name with
// blanks given unquoted), one trailing "\" of the folder goes; "/I..."
// installs, "/U..." asks for the uninstall. Without "/D" the media is
// `program_folder` when that holds "VelmarUP.INF".
CommandLine ReadCommandLine(const std::vector<std::string>& args, std::string_view program_folder);

// The suite path of a host folder that lies inside one of the workspace's
// drives ("D:\SUB"; "D:" for the drive's root), empty when it lies in none.
std::string SuiteFolderOf(const std::filesystem::path& host_folder);

}  // namespace verup
