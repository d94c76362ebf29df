// The installer's own file helpers over the workspace layer: whole reads,
// whole writes, folders and the read-only attribute. Suite paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inst {

std::optional<std::string> ReadSuiteFile(std::string_view path);
// Replaces the file whole (temporary, sync, rename); false leaves it as it was.
bool WriteSuiteFile(std::string_view path, std::string_view bytes);
bool SuiteFileExists(std::string_view path);    // a regular file
bool SuiteFolderExists(std::string_view path);  // a folder, or a link to one
bool SuiteExists(std::string_view path);        // anything, links included
// Makes the folder with all missing parents; true when it is there.
bool MakeSuiteFolder(std::string_view path);
bool RemoveSuiteFile(std::string_view path);
// Gives the owner write permission (the read-only attribute cleared).
void ClearReadOnly(std::string_view path);
// The lines of a text (CR LF or LF), without their ends.
std::vector<std::string> SplitLines(std::string_view text);
// The lines joined, each ended by CR LF; the other forms append one line or
// the lines to a text.
std::string JoinLines(const std::vector<std::string>& lines);
void AppendLine(std::string& text, std::string_view line);
void AppendLines(std::string& text, const std::vector<std::string>& lines);

}  // namespace inst
