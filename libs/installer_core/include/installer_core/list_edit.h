// The line edits of list files (steps "A" and "P"), on their text. Lines
// are written back ending in CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inst {

// "A": the list with every line of the fragment it lacks appended. A list
// that does not exist stays missing (nothing is added).
std::optional<std::string> AddListLines(const std::optional<std::string>& list, std::string_view fragment);

// "P": the list without the lines that stand in the fragment; a missing
// fragment leaves no line, a missing list becomes an empty one.
std::string RemoveListLines(const std::optional<std::string>& list, const std::optional<std::string>& fragment);

// The installed-package list "package.5" between its scrambled and plain
// files (suite paths); each does nothing (true) when its input is missing,
// false when the output cannot be written.
bool ScramblePackageList(std::string_view plain_file, std::string_view scrambled_file);
bool UnscramblePackageList(std::string_view scrambled_file, std::string_view plain_file);

}  // namespace inst
