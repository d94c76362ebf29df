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
inline constexpr int kDirectoryInvalid = 267;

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

// The words of a command line as the system's program start splits them:
// at blanks and tabs, a double-quoted stretch kept in one word without its
// quotes (so that a path with a blank stays whole). Code page 932: a trail
// byte is never taken for a blank or a quote.
std::vector<std::string> CommandWords(std::string_view command_line);

// The same with the program detached: its standard files go to nowhere
// and it runs in `folder` (a suite folder: the installer's tools folder;
// 267 when it is not there).
int RunDetached(std::string_view program, const std::vector<std::string>& argv, std::string_view folder);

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

// 0 when the media folder holds the control file "VelmarUP.INF", else -4
// (the install disk is missing).
int InstallDiskPresent(std::string_view media_folder);

// Every blank removed; every run of blanks made one blank.
void RemoveBlanks(std::string& text);
void CollapseBlanks(std::string& text);
// Deletes every character that is neither a digit nor "." (in place), then
// reads the rest as a number; false (value untouched) when that fails.
bool ParseVersionNumber(std::string& text, double& value);
// The media folder joined with a relative path, "\" added once.
std::string MediaPath(std::string_view media_folder, std::string_view relative);
// "\" added when the folder does not end in one (a trail byte 0x5C is no "\").
std::string WithSeparator(std::string_view folder);
// One trailing "\" removed (a trail byte 0x5C is part of its character).
std::string WithoutSeparator(std::string_view folder);
// Folder part (up to and including the last "\" or ":") and file name.
std::pair<std::string, std::string> SplitPath(std::string_view path);
// Replaces every occurrence of `from` (ASCII letters in either case) by
// `to`, at character starts only.
void ReplaceAllText(std::string& text, std::string_view from, std::string_view to);

// Masks are the file part of a path ("*.DAT", "INST??.DAT", "*.*" every
// file), matched without regard to ASCII case. A plain file is an
// ordinary file that is not hidden (no name beginning with ".").
// 0 when a plain file matches `mask_path` ("B:\DIR\*.DAT"), else 2 (3 when
// its folder is not there).
int FileExistsByMask(std::string_view mask_path);
// Copies every plain file of source + mask to target + its name,
// overwriting; always 0. Folders are given with or without their closing
// "\".
int CopyFilesByMask(std::string_view source, std::string_view target, std::string_view mask);
// For every plain file of list folder + mask, copies source + its name to
// target + its name; always 0.
int CopyFilesNamedIn(std::string_view source, std::string_view target, std::string_view list_folder,
                     std::string_view mask);
// The names of the plain files of the folder that match the mask.
std::vector<std::string> FilesByMask(std::string_view folder, std::string_view mask);
// Deletes every plain file of folder + mask: 1, or 0 when a matching file
// could not be deleted.
int DeleteFilesByMask(std::string_view folder, std::string_view mask);
// Deletes the plain files of the folder and removes its subfolders with
// DeleteTree; the folder stays. 0, or 1 when a file or subfolder stays.
int EmptyFolder(std::string_view folder);
// Deletes every file and subfolder of the tree and the folder itself
// (given without "\"): 1 when every file went, else 0; a folder that
// cannot be searched gives 1 and stays.
int DeleteTree(std::string_view folder);
// The full suite path of every file of the tree, one a line, descending
// into each subfolder where it is met; false when the folder cannot be
// searched.
bool ListTreeFiles(std::string_view folder, std::vector<std::string>& lines);

// Copies a file or a whole folder tree. A folder `from` ("B:\SRC\") has its
// files copied into `to` ("B:\DST\", a "*.*" stripped) and its subfolders
// copied likewise, each made when missing; a file `from` goes to `to`, or
// to the folder of `to` under its own name when `to` ends in "*.*". Files
// are overwritten whole. 1 when every copy succeeded, else 0; a `from`
// that does not exist or cannot be searched copies nothing and gives 1.
int CopyTree(std::string_view from, std::string_view to);

}  // namespace prun
