// The join of a print database and its extension file, and the query
// whether a file already is a joined print database.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "internal.h"
#include "qcore/file_replace.h"
#include "qcore/record.h"
#include "y1cpdb/layout.h"
#include "y1cpdb/y1cpdb.h"

namespace y1cpdb {

bool read_all(const std::string& host, std::vector<uint8_t>* out) {
  FILE* f = std::fopen(host.c_str(), "rb");
  if (f == nullptr) return false;
  // Read straight into the buffer, sized for the file as it is now (and
  // grown should it grow meanwhile).
  struct stat st;
  size_t room = ::fstat(fileno(f), &st) == 0 && st.st_size > 0 ? size_t(st.st_size) + 1 : 65536;
  out->resize(room);
  size_t have = 0, n;
  for (;;) {
    if (have == out->size()) out->resize(out->size() * 2);
    if ((n = std::fread(out->data() + have, 1, out->size() - have, f)) == 0) break;
    have += n;
  }
  out->resize(have);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

size_t valid_length(const std::vector<uint8_t>& b) {
  if (b.size() < sizeof(ExtHead) || std::memcmp(b.data(), kExtMagic, 8) != 0) return 0;
  size_t at = sizeof(ExtHead);
  while (b.size() - at >= sizeof(RecHead)) {
    int32_t len = qor::ld_i32(b.data() + at + 4);
    if (len < 0 || static_cast<size_t>(len) > b.size() - at - sizeof(RecHead)) break;
    at += sizeof(RecHead) + static_cast<size_t>(len);
  }
  return at;
}

namespace {

// True when a file of `size` bytes can end in a trailer.
bool trailer_fits(uint64_t size) { return size >= sizeof(JoinTrailer) + 2048 && size % 2048 == 0; }

// True when `t`, the last bytes of a file of `size` bytes, is a valid trailer.
bool trailer_valid(const JoinTrailer& t, uint64_t size) {
  return std::memcmp(t.magic, kJoinMagic, 8) == 0 && t.ext_offset > 0 && t.ext_length >= 0 &&
         t.ext_offset % 2048 == 0 &&
         static_cast<uint64_t>(t.ext_offset) + static_cast<uint64_t>(t.ext_length) <= size - sizeof t;
}

// The trailer of a joined database, when the bytes end in a valid one.
bool trailer(const std::vector<uint8_t>& b, JoinTrailer* t) {
  if (!trailer_fits(b.size())) return false;
  std::memcpy(t, b.data() + b.size() - sizeof *t, sizeof *t);
  return trailer_valid(*t, b.size());
}

// The trailer of the open file `fd` of `size` bytes, when it ends in a
// valid one; only its last bytes are read.
bool file_trailer(int fd, uint64_t size, JoinTrailer* t) {
  return trailer_fits(size) &&
         ::pread(fd, t, sizeof *t, off_t(size - sizeof *t)) == static_cast<ssize_t>(sizeof *t) &&
         trailer_valid(*t, size);
}

// The extension bytes of the file `ext_host`, cut to their whole records;
// 0, or the join's answer (-1 unreadable, -2 no extension file).
int32_t extension_of(const std::string& ext_host, std::vector<uint8_t>* ex) {
  if (!read_all(ext_host, ex)) return -1;
  size_t used = valid_length(*ex);
  if (used == 0) return -2;
  ex->resize(used);
  return 0;
}

// What follows a drawing part of `drawing` bytes in the joined database:
// zeros to the page boundary, the extension, zeros and the trailer, the
// whole file ending on a page boundary.
std::vector<uint8_t> join_tail(uint64_t drawing, const std::vector<uint8_t>& ex) {
  const uint64_t at = (drawing + 2047) / 2048 * 2048;
  JoinTrailer t{};
  std::memcpy(t.magic, kJoinMagic, 8);
  t.ext_offset = static_cast<int64_t>(at);
  t.ext_length = static_cast<int64_t>(ex.size());
  const uint64_t total = (at + ex.size() + sizeof t + 2047) / 2048 * 2048;
  std::vector<uint8_t> tail(size_t(total - drawing), 0);
  if (!ex.empty()) std::memcpy(tail.data() + (at - drawing), ex.data(), ex.size());
  std::memcpy(tail.data() + tail.size() - sizeof t, &t, sizeof t);
  return tail;
}

}  // namespace

bool extension_bytes(const std::vector<uint8_t>& file, bool joined, std::vector<uint8_t>* out) {
  if (!joined) {
    *out = file;
    return true;
  }
  JoinTrailer t;
  if (!trailer(file, &t)) return false;
  out->assign(file.begin() + t.ext_offset, file.begin() + t.ext_offset + t.ext_length);
  return true;
}

}  // namespace y1cpdb

using namespace y1cpdb;

extern "C" {

int32_t PDB_Query_TqdDataBase(const char* path) {
  // Only the file's size and its last bytes tell.
  std::string host = host_file(path);
  FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (f == nullptr) return 0;
  struct stat st;
  JoinTrailer t;
  const bool joined = ::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) &&
                      file_trailer(fileno(f), uint64_t(st.st_size), &t);
  std::fclose(f);
  return joined ? 1 : 0;
}

int32_t PDB_TqdExData_resize(const char* ext) {
  std::string host = host_file(ext);
  std::vector<uint8_t> b;
  if (host.empty() || !read_all(host, &b)) return -1;
  size_t keep = valid_length(b);
  if (keep == 0) return -2;
  if (keep < b.size() && ::truncate(host.c_str(), static_cast<off_t>(keep)) != 0) return -1;
  return 0;
}

int32_t PDB_Union_DraftNTqdDataBase(const char* pdb, const char* ext) {
  std::string db_host = host_file(pdb), ext_host = host_file(ext);
  std::vector<uint8_t> db, ex;
  if (db_host.empty() || ext_host.empty() || !read_all(db_host, &db)) return -1;
  if (int32_t rc = extension_of(ext_host, &ex); rc != 0) return rc;
  // A database joined before keeps its drawing part only.
  JoinTrailer old;
  if (trailer(db, &old)) db.resize(static_cast<size_t>(old.ext_offset));
  const std::vector<uint8_t> tail = join_tail(db.size(), ex);
  db.insert(db.end(), tail.begin(), tail.end());
  return qor::replace_whole(db_host, std::string_view(reinterpret_cast<const char*>(db.data()), db.size()), ".join") ? 0 : -3;
}

}

int32_t y1cpdb::join_work_file(const char* pdb, const char* ext) {
  std::string db_host = host_file(pdb), ext_host = host_file(ext);
  if (db_host.empty() || ext_host.empty()) return -1;
  const int fd = ::open(db_host.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  std::vector<uint8_t> ex;
  struct stat st;
  int32_t rc = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? extension_of(ext_host, &ex) : -1;
  if (rc == 0) {
    // A database joined before keeps its drawing part only.
    uint64_t drawing = uint64_t(st.st_size);
    JoinTrailer old;
    if (file_trailer(fd, drawing, &old)) drawing = uint64_t(old.ext_offset);
    const std::vector<uint8_t> tail = join_tail(drawing, ex);
    const bool written = ::lseek(fd, off_t(drawing), SEEK_SET) == off_t(drawing) &&
                         qor::write_all(fd, tail.data(), tail.size()) &&
                         ::ftruncate(fd, off_t(drawing + tail.size())) == 0;
    rc = written ? 0 : -3;
  }
  if (::close(fd) != 0 && rc == 0) rc = -3;
  return rc;
}
