// What the parts of the printing stand-in share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wsp {

std::filesystem::path ini_path();
// Copies a text into a buffer of `size` bytes (never splitting a
// double-byte character); false when it did not fit whole.
bool put_text(char* out, int32_t size, const std::string& v);
bool ends_with_backslash(const std::string& v);
std::vector<std::string> printers();
// The printer of a name (any case) and its port.
bool find_printer(const char* name, std::string& port);

}  // namespace wsp

namespace wsp {
// Hands a finished PDF file to a CUPS queue; false when it was not taken
// (no such queue, no server, or a build without CUPS).
bool cups_submit(const std::string& queue, const std::filesystem::path& file, const std::string& title);
}  // namespace wsp
