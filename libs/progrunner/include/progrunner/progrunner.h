// The program runner and the services around it: start a program and wait
// for its exit code, probe whether a drive is ready, the text and path
// helpers of install steps, and the copy of a folder tree. No state of its
// own; paths are suite paths (code page 932) through the workspace layer.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prun {

// System error codes the runner and the probe answer with.
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteProtect = 19;
inline constexpr int kNotReady = 21;
inline constexpr int kGenFailure = 31;
inline constexpr int kBadExeFormat = 193;

// The host path of a program file: a suite path with a folder
// ("A:\TQD\TQDMETRA.EXE", matched without regard to case, or the name
// without ".EXE" as programs are installed here); a bare name is looked for
// in the program folder "A:\", then in the host's search path (the command
// interpreter). Empty when there is no such file.
std::string ResolveProgram(std::string_view program);

// Starts a program and waits until it has ended. `argv` is the whole
// argument vector, argv[0] the program's own name as a command line's first
// word; an empty `program` takes argv[0] as the program. Returns the exit
// code (128 + the signal when it was killed), 2 at once when the program
// file cannot be found, 5 when it may not be run, 193 when it could not be
// started. Never a shell: the arguments reach the program as they stand.
int RunProgram(std::string_view program, const std::vector<std::string>& argv);

// The probe's reading of an errno: 19 write-protected, 21 not ready, 31
// device failure; every other error 0.
int ProbeErrorOf(int err);

// Whether the drive takes a file: opens (making when missing) "X:\TEMP.LOG"
// and answers 0, 19, 21 or 31. The base system's media marks count: a drive
// marked [NOTREADY] answers 21, one marked write-protected (or whose folder
// takes no writes) 19. A TEMP.LOG that stood there already stays.
int ProbeDrive(char drive);
// True for 0, 19 and 31; false only for a drive that is not ready (21).
bool IsDriveReady(char drive);

// Every blank removed; every run of blanks made one blank.
void RemoveBlanks(std::string& text);
void CollapseBlanks(std::string& text);
// Deletes every character that is neither a digit nor "." (in place), then
// reads the rest as a number; false (value untouched) when that fails.
bool ParseVersionNumber(std::string& text, double& value);
// The media folder joined with a relative path, "\" added once.
std::string MediaPath(std::string_view media_folder, std::string_view relative);
// Folder part (up to and including the last "\" or ":") and file name.
std::pair<std::string, std::string> SplitPath(std::string_view path);

// Copies a file or a whole folder tree. A folder `from` ("B:\SRC\") has its
// files copied into `to` ("B:\DST\", a "*.*" stripped) and its subfolders
// copied likewise, each made when missing; a file `from` goes to `to`, or
// to the folder of `to` under its own name when `to` ends in "*.*". Files
// are overwritten whole. 1 when every copy succeeded, else 0; a `from`
// that does not exist or cannot be searched copies nothing and gives 1.
int CopyTree(std::string_view from, std::string_view to);

}  // namespace prun
