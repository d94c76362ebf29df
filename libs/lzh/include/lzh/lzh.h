// LZH archives: reading through liblhasa with every member name checked
// against the destination folder, and writing with level-2 headers.
//
// Member names are code page 932 text with "\" between folders. A name
// that is absolute, carries a drive, climbs with "..", or is not code page
// 932 text is refused; so is a link member, and a member whose way into the
// destination passes a symbolic link. Nothing is ever written outside the
// destination folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lzh {

namespace fs = std::filesystem;

struct Member {
  std::string name;     // code page 932, "\" between folders
  std::string method;   // "-lh0-", "-lh5-", "-lhd-", ...
  uint64_t size = 0;    // original length
  bool folder = false;
};

enum class Result {
  Ok = 0,
  NotOpened,    // the archive cannot be opened or holds no valid header
  Damaged,      // data that does not decode or whose check sum is wrong
  UnsafeName,   // a member would land outside the destination or on the archive
  WriteFailed,  // a file of the destination could not be written
};

// The CRC-16 of LZH archives (reflected polynomial 0xA001, start 0).
uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc = 0);

// The relative host path of a member name inside a destination, or false
// for a name that must not be written (absolute, drive, "..", bad bytes,
// empty).
bool SafeMemberPath(std::string_view name, fs::path& relative);

// The member name (code page 932) of one host file or folder name: a
// UTF-8 name converted; a name that is not UTF-8 taken by its bytes when
// they read as code page 932 text. False, with `name` empty, for a name
// that has neither form (a character without a code page 932 form, bytes
// that are no text), so that no name is ever stored changed.
bool MemberNameOf(const fs::path& host_name, std::string& name);

// The members of an archive in their order.
Result ListArchive(const fs::path& archive, std::vector<Member>& members);

// Unpacks every member into `folder` (made when missing) with its stored
// folders. Checks every name before anything is written: an archive with
// one unsafe name writes nothing. Files are written whole (temporary,
// rename).
Result ExtractArchive(const fs::path& archive, const fs::path& folder);

enum class Method { Stored, Lh5 };

struct Entry {
  std::string name;  // code page 932, "\" between folders
  fs::path source;   // a regular file, or a folder for a folder member
};

// Writes an archive of the entries (level-2 headers, "-lh0-" or "-lh5-"
// members, "-lhd-" for folders), whole or not at all.
Result WriteArchive(const fs::path& archive, const std::vector<Entry>& entries, Method method);

}  // namespace lzh
