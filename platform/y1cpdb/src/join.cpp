// The join of a print database and its extension file, and the query
// whether a file already is a joined print database.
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
  const bool joined = ::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && trailer_fits(uint64_t(st.st_size)) &&
                      ::fseeko(f, st.st_size - off_t(sizeof t), SEEK_SET) == 0 &&
                      std::fread(&t, sizeof t, 1, f) == 1 && trailer_valid(t, uint64_t(st.st_size));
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
  if (db_host.empty() || ext_host.empty() || !read_all(db_host, &db) || !read_all(ext_host, &ex))
    return -1;
  size_t used = valid_length(ex);
  if (used == 0) return -2;
  ex.resize(used);
  // A database joined before keeps its drawing part only.
  JoinTrailer old;
  if (trailer(db, &old)) db.resize(static_cast<size_t>(old.ext_offset));
  // The drawing part ends on a page boundary.
  db.resize((db.size() + 2047) / 2048 * 2048, 0);
  JoinTrailer t{};
  std::memcpy(t.magic, kJoinMagic, 8);
  t.ext_offset = static_cast<int64_t>(db.size());
  t.ext_length = static_cast<int64_t>(ex.size());
  db.insert(db.end(), ex.begin(), ex.end());
  size_t total = (db.size() + sizeof t + 2047) / 2048 * 2048;
  db.resize(total - sizeof t, 0);
  const uint8_t* tb = reinterpret_cast<const uint8_t*>(&t);
  db.insert(db.end(), tb, tb + sizeof t);

  return qor::replace_whole(db_host, std::string_view(reinterpret_cast<const char*>(db.data()), db.size()), ".join") ? 0 : -3;
}

}
