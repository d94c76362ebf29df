// Writing archives: level-2 headers, members packed ("-lh5-") or stored
// ("-lh0-"), folders as "-lhd-" members.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "lh5.h"
#include "lzh/lzh.h"
#include "qcore/file_replace.h"
#include "qcore/text.h"

namespace lzh {

namespace {

// The check sum of each byte value, made once.
struct CrcTable {
  uint16_t v[256];
  CrcTable() {
    for (int n = 0; n < 256; ++n) {
      uint16_t c = static_cast<uint16_t>(n);
      for (int b = 0; b < 8; ++b) c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
      v[n] = c;
    }
  }
};

}  // namespace

uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc) {
  static const CrcTable table;
  for (size_t i = 0; i < size; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ table.v[(crc ^ data[i]) & 0xFF]);
  return crc;
}

namespace {

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// Splits a name at its last single-byte "\" into folder and file name.
void SplitName(const std::string& name, std::string& folder, std::string& file) {
  size_t cut = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (qor::is_lead(static_cast<uint8_t>(name[i]))) {
      ++i;
      continue;
    }
    if (name[i] == '\\') cut = i;
  }
  if (cut == std::string::npos) {
    folder.clear();
    file = name;
  } else {
    folder = name.substr(0, cut);
    file = name.substr(cut + 1);
  }
}

// The folder names with 0xFF between parts and after the last one.
std::string FolderField(const std::string& folder) {
  std::string out;
  for (size_t i = 0; i < folder.size(); ++i) {
    const auto c = static_cast<uint8_t>(folder[i]);
    if (qor::is_lead(c) && i + 1 < folder.size()) {
      out += folder[i];
      out += folder[++i];
    } else {
      out += c == '\\' ? '\xFF' : folder[i];
    }
  }
  if (!out.empty()) out += '\xFF';
  return out;
}

std::string Header(const std::string& method, const std::string& folder, const std::string& file,
                   uint32_t packed, uint32_t size, uint16_t crc, uint32_t mtime) {
  std::string h;
  Put16(h, 0);  // header size, set below
  h += method;
  Put32(h, packed);
  Put32(h, size);
  Put32(h, mtime);
  h += '\x20';  // attribute: archive
  h += '\x02';  // level
  Put16(h, crc);
  h += 'M';
  // Extended headers: common (header check sum), file name, folder name.
  Put16(h, 5);
  const size_t common_at = h.size();
  h += '\x00';
  Put16(h, 0);
  const std::string dir = FolderField(folder);
  Put16(h, static_cast<uint32_t>(3 + file.size()));
  h += '\x01';
  h += file;
  if (!dir.empty()) {
    Put16(h, static_cast<uint32_t>(3 + dir.size()));
    h += '\x02';
    h += dir;
  }
  Put16(h, 0);
  // A header length whose low byte is 0 gets one padding byte.
  if ((h.size() & 0xFF) == 0) h += '\x00';
  h[0] = static_cast<char>(h.size() & 0xFF);
  h[1] = static_cast<char>((h.size() >> 8) & 0xFF);
  const uint16_t hc = Crc16(reinterpret_cast<const uint8_t*>(h.data()), h.size());
  h[common_at + 1] = static_cast<char>(hc & 0xFF);
  h[common_at + 2] = static_cast<char>(hc >> 8);
  return h;
}

bool WriteAll(int fd, const std::string& s) { return qor::write_all(fd, s.data(), s.size()); }

uint32_t MtimeOf(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || st.st_mtime < 0) return 0;
  return static_cast<uint32_t>(st.st_mtime);
}

constexpr size_t kPiece = size_t{1} << 16;

// Reads the source whole, piece by piece, into `take`; its length and
// check sum come back. False when it cannot be read (or `take` refused).
template <typename Take>
bool ReadSource(const fs::path& source, uint64_t& size, uint16_t& crc, Take take) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<char> piece(kPiece);
  size = 0;
  crc = 0;
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    size += static_cast<uint64_t>(n);
    crc = Crc16(reinterpret_cast<const uint8_t*>(piece.data()), static_cast<size_t>(n), crc);
    if (size > 0xFFFFFFFFu || !take(piece.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

// One file member at the end of `fd`: its header with the sizes and check
// sum left open, the body packed as it is read, then the header again
// with them. A member that does not shrink is stored, as the archivers
// do: its body is read once more and written plain. Memory stays the
// packer's window whatever the member's length.
bool WriteFileMember(int fd, const fs::path& source, const std::string& folder, const std::string& file, Method method) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return false;
  const uint32_t mtime = MtimeOf(source);
  const size_t header_size = Header("-lh5-", folder, file, 0, 0, 0, mtime).size();
  if (!WriteAll(fd, std::string(header_size, '\0'))) return false;
  uint64_t size = 0;
  uint16_t crc = 0;
  bool shrunk = false;
  uint64_t packed = 0;
  if (method == Method::Lh5) {
    bool failed = false, refused = false;
    uint64_t expected = 0xFFFFFFFFu;  // a packed body as long as the plain one is of no use
    struct stat st {};
    if (::stat(source.c_str(), &st) == 0 && st.st_size >= 0) expected = static_cast<uint64_t>(st.st_size);
    Lh5Packer packer([&](const char* d, size_t n) {
      if (packed + n >= expected) return refused = true, false;
      packed += n;
      if (!qor::write_all(fd, d, n)) return failed = true, false;
      return true;
    });
    const bool read = ReadSource(source, size, crc, [&](const char* d, size_t n) {
      packer.Add(d, n);  // a refused sink only ends the packing
      return !failed;
    });
    if (!read || failed) return false;
    packer.Finish();
    if (failed) return false;
    shrunk = !refused && size > 0 && packed > 0 && packed < size;
  }
  if (!shrunk) {
    if (::ftruncate(fd, at + static_cast<off_t>(header_size)) != 0 ||
        ::lseek(fd, at + static_cast<off_t>(header_size), SEEK_SET) < 0)
      return false;
    uint64_t size2 = 0;
    uint16_t crc2 = 0;
    if (!ReadSource(source, size2, crc2, [&](const char* d, size_t n) { return qor::write_all(fd, d, n); })) return false;
    // A source that changed between the two readings is not archived.
    if (method == Method::Lh5 && (size2 != size || crc2 != crc)) return false;
    size = size2;
    crc = crc2;
    packed = size;
  }
  const std::string header = Header(shrunk ? "-lh5-" : "-lh0-", folder, file, static_cast<uint32_t>(packed),
                                    static_cast<uint32_t>(size), crc, mtime);
  if (header.size() != header_size) return false;
  return ::pwrite(fd, header.data(), header.size(), at) == static_cast<ssize_t>(header.size());
}

}  // namespace

Result WriteArchive(const fs::path& archive, const std::vector<Entry>& entries, Method method) {
  qor::FileReplacement out;
  if (!out.begin(archive, ".lzh")) return Result::WriteFailed;
  for (const auto& e : entries) {
    fs::path rel;
    if (!SafeMemberPath(e.name, rel)) return Result::UnsafeName;
    std::error_code ec;
    if (fs::is_directory(e.source, ec)) {
      if (!WriteAll(out.fd(), Header("-lhd-", e.name, "", 0, 0, 0, MtimeOf(e.source)))) return Result::WriteFailed;
      continue;
    }
    std::string folder, file;
    SplitName(e.name, folder, file);
    if (!WriteFileMember(out.fd(), e.source, folder, file, method)) return Result::WriteFailed;
  }
  if (!WriteAll(out.fd(), std::string(1, '\0'))) return Result::WriteFailed;
  return out.commit() ? Result::Ok : Result::WriteFailed;
}

}  // namespace lzh
