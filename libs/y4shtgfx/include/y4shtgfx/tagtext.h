// Tagged text of sheet cells: "<sup>", "<sub>", "<hwf>", "<dwf>" runs and
// the half back-space "<bs/>", any letter case, not nested; a run ends at
// the next tag of any kind, a closing tag ends it whatever its name, and a
// run without an end runs to the end of the text.
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// 1-based position of the first opening tag ("<sup>", "<sub>", "<hwf>",
// "<bs/>", "<dwf>"), 0 when there is none.
int32_t TagFirstPos(const char* text);
// For a text that begins with an opening tag: the 1-based position of the
// first tag after it (opening or closing), 5 when none follows.
int32_t TagRunEnd(const char* text);
// Takes the next run off `text` (zero-terminated, 256 bytes) into `run`
// and `raw` (its characters with their tags; 264 bytes each) and answers
// its kind: 0 plain, 1 superscript, 2 subscript, 3 half-width, 4 plain
// followed by a half back-space, 5 double-width.
int32_t TagRunSplit(char* text, char* run, char* raw);
}

namespace shtgfx {

// The same on strings.
int32_t tag_first_pos(const std::string& text);
int32_t tag_run_end(const std::string& text);
int32_t tag_run_split(std::string& text, std::string& run, std::string& raw);

}  // namespace shtgfx
