// The join of a print database and its extension file, and the query
// whether a file already is a joined print database.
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
  out->clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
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

// The trailer of a joined database, when the bytes end in a valid one.
bool trailer(const std::vector<uint8_t>& b, JoinTrailer* t) {
  if (b.size() < sizeof(JoinTrailer) + 2048 || b.size() % 2048 != 0) return false;
  std::memcpy(t, b.data() + b.size() - sizeof *t, sizeof *t);
  return std::memcmp(t->magic, kJoinMagic, 8) == 0 && t->ext_offset > 0 && t->ext_length >= 0 &&
         t->ext_offset % 2048 == 0 &&
         static_cast<uint64_t>(t->ext_offset) + static_cast<uint64_t>(t->ext_length) <=
             b.size() - sizeof *t;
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
  std::string host = host_file(path);
  std::vector<uint8_t> b;
  JoinTrailer t;
  return !host.empty() && read_all(host, &b) && trailer(b, &t) ? 1 : 0;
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
