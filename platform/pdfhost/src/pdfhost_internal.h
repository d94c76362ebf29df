// What the PDF service's modules share: the place of its settings file and
// the reads of its settings, and the copy of a text into a caller's buffer.
#pragma once

#include <filesystem>
#include <string>

namespace pdh {
std::filesystem::path ini_path();
std::string setting(const char* key, const char* def);
int setting_int(const char* key, int def);
bool put_text(char* out, int32_t size, const std::string& v);
}  // namespace pdh
