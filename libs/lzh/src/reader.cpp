// Reading archives through liblhasa. Our own code writes the files: the
// library only decodes, so every name passes SafeMemberPath first.

#include <memory>
#include <vector>

extern "C" {
#include <lhasa.h>
}

#include "lzh/lzh.h"
#include "qcore/file_replace.h"
#include "qcore/same_file.h"
#include "qcore/text.h"

namespace lzh {

namespace {

struct Archive {
  LHAInputStream* stream = nullptr;
  LHAReader* reader = nullptr;
  ~Archive() {
    if (reader) lha_reader_free(reader);
    if (stream) lha_input_stream_free(stream);
  }
  bool open(const fs::path& file) {
    std::string name = file.string();
    stream = lha_input_stream_from(name.data());
    if (!stream) return false;
    reader = lha_reader_new(stream);
    return reader != nullptr;
  }
};

bool IsFolder(const LHAFileHeader* h) {
  return std::string_view(h->compress_method, 5) == LHA_COMPRESS_TYPE_DIR;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// True when the text ends in a "\\" of its own (not the trail byte of a
// double-byte character).
bool EndsWithSeparator(const std::string& s) {
  return !s.empty() && s.back() == '\\' && qor::byte_kind(s, s.size() - 1) == qor::ByteKind::Single;
}

// Folder parts with 0xFF between them (and usually after the last), as
// "\\"-joined text ending in "\\".
void AppendFolder(std::string& name, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) name += p[i] == 0xFF ? '\\' : static_cast<char>(p[i]);
  if (!name.empty() && !EndsWithSeparator(name)) name += '\\';
}

// The member's name as the archive stores it, in code page 932 with "\"
// between folders, read from the raw header: the library tidies names on
// its own (it drops ".." parts, changes case), and a name that had to be
// tidied must be refused, not written somewhere else. False for a header
// whose name cannot be read.
bool NameOf(const LHAFileHeader* h, std::string& name) {
  name.clear();
  const uint8_t* raw = h->raw_data;
  const size_t n = h->raw_data_len;
  if (!raw) return false;
  std::string folder, file;
  size_t ext = 0;
  if (h->header_level == 0 || h->header_level == 1) {
    if (n < 22 || 22u + raw[21] > n) return false;
    file.assign(reinterpret_cast<const char*>(raw + 22), raw[21]);
    if (h->header_level == 0) {
      name = file;
      for (auto& c : name)
        if (static_cast<uint8_t>(c) == 0xFF) c = '\\';
      return true;
    }
    ext = 22u + raw[21] + 3;  // check sum and OS byte after the name
  } else if (h->header_level == 2) {
    ext = 24;
  } else {
    return false;
  }
  if (ext + 2 > n) return false;
  size_t size = Le16(raw + ext);
  size_t at = ext + 2;
  while (size != 0) {
    if (size < 3 || at + size > n) return false;
    const uint8_t type = raw[at];
    const uint8_t* data = raw + at + 1;
    const size_t len = size - 3;
    if (type == 0x01) file.assign(reinterpret_cast<const char*>(data), len);
    if (type == 0x02) {
      folder.clear();
      AppendFolder(folder, data, len);
    }
    const size_t next = Le16(raw + at + 1 + len);
    at += size;
    size = next;
  }
  name = folder + file;
  return !name.empty();
}

// False when a part of the way from `folder` to `relative` (the last part
// included) is a symbolic link.
bool PassesLink(const fs::path& folder, const fs::path& relative) {
  fs::path at = folder;
  for (const auto& part : relative) {
    at /= part;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(at, ec))) return true;
  }
  return false;
}

}  // namespace

Result ListArchive(const fs::path& archive, std::vector<Member>& members) {
  members.clear();
  Archive a;
  if (!a.open(archive)) return Result::NotOpened;
  while (LHAFileHeader* h = lha_reader_next_file(a.reader)) {
    Member m;
    if (!NameOf(h, m.name)) return Result::Damaged;
    if (EndsWithSeparator(m.name)) m.name.pop_back();
    m.method.assign(h->compress_method, 5);
    m.size = h->length;
    m.folder = IsFolder(h);
    members.push_back(std::move(m));
  }
  return members.empty() ? Result::NotOpened : Result::Ok;
}

Result ExtractArchive(const fs::path& archive, const fs::path& folder) {
  // First pass: every name is checked before anything is written.
  std::vector<fs::path> files;
  {
    Archive a;
    if (!a.open(archive)) return Result::NotOpened;
    size_t count = 0;
    while (LHAFileHeader* h = lha_reader_next_file(a.reader)) {
      ++count;
      fs::path rel;
      std::string name;
      if (h->symlink_target || !NameOf(h, name) || !SafeMemberPath(name, rel)) return Result::UnsafeName;
      // A member that would be written over the archive being read.
      if (qor::same_host_file(folder / rel, archive)) return Result::UnsafeName;
      if (!IsFolder(h)) files.push_back(folder / rel);
    }
    if (count == 0) return Result::NotOpened;
  }
  // What an unpack that was killed left beside a member's file (its
  // temporary "<file>.lzh.<process>.<n>") goes; an unpack under way holds
  // its own, which stays.
  for (const fs::path& f : files)
    if (!PassesLink(folder, f.lexically_relative(folder))) qor::remove_stale_replacement(f, ".lzh", false);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) return Result::WriteFailed;
  Archive a;
  if (!a.open(archive)) return Result::NotOpened;
  while (LHAFileHeader* h = lha_reader_next_file(a.reader)) {
    fs::path rel;
    std::string name;
    if (h->symlink_target || !NameOf(h, name) || !SafeMemberPath(name, rel)) return Result::UnsafeName;
    if (PassesLink(folder, rel)) return Result::UnsafeName;
    const fs::path out = folder / rel;
    if (IsFolder(h)) {
      fs::create_directories(out, ec);
      if (!fs::is_directory(out)) return Result::WriteFailed;
      continue;
    }
    fs::create_directories(out.parent_path(), ec);
    if (!fs::is_directory(out.parent_path())) return Result::WriteFailed;
    // Decode into a temporary; the check sum decides whether it stays.
    qor::FileReplacement file;
    if (!file.begin(out, ".lzh")) return Result::WriteFailed;
    uint8_t buffer[65536];
    uint16_t crc = 0;
    uint64_t total = 0;
    for (;;) {
      const size_t n = lha_reader_read(a.reader, buffer, sizeof buffer);
      if (n == 0) break;
      crc = Crc16(buffer, n, crc);
      total += n;
      if (!qor::write_all(file.fd(), buffer, n)) return Result::WriteFailed;
    }
    if (total != h->length || crc != h->crc) return Result::Damaged;
    if (!file.commit()) return Result::WriteFailed;
  }
  return Result::Ok;
}

}  // namespace lzh
