// The converter's files: private work names, copies and removal (suite
// paths, code page 932).
#pragma once

#include <cstdint>
#include <string>

namespace drw2meta {

// A fresh work-file name of this run in the work folder.
std::string work_name();
// The 8-character stem of a fresh work name ("W000001A").
std::string work_stem();
// Copies `from` over `to` whole; 0 or the system's error code. A copy the
// network server refused (58) is tried again a few times.
int32_t copy_file(const std::string& from, const std::string& to);
// Removes a file; a missing one is no error.
void remove_file(const std::string& path);
// True when the file exists and can be read.
bool readable(const std::string& path);

}  // namespace drw2meta
