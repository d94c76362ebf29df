// Whether an output would replace an input: two names compared as the
// files they reach, not as texts.
//
// Two suite paths name one file when both reach an existing file of the
// same device and inode (so case, "." and "..", links, hard links and mapped
// drives all count), or, when one of them does not exist yet, when they
// resolve to the same host path (links of the folders followed). A program
// that reads one file and writes another asks this before it deletes or
// writes anything.
#pragma once

#include <filesystem>
#include <string_view>

namespace qor {

bool same_file(std::string_view suite_a, std::string_view suite_b);
bool same_host_file(const std::filesystem::path& a, const std::filesystem::path& b);

// True when the file `host` is missing or holds text (no zero byte in its
// first 64 KB): what a log may be written over. A drawing, a database or
// any other binary file named as a log is not replaced by log text.
bool text_or_missing(const std::filesystem::path& host);

}  // namespace qor
