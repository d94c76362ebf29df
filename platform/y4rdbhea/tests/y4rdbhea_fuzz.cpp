// libFuzzer target: a table and its index file from arbitrary bytes, opened,
// walked in every order, read field by field, changed and closed.
//
// Input: u16 (little-endian) length of the table bytes, the table bytes, then
// the index bytes. The table file gets a fixed modification time and the
// index its check word recomputed, so that mutated indexes get past the
// stamp and check to their entries. With QOR_FUZZ_SEEDS=<folder> set, the
// first run writes seed inputs made by the library itself into that folder
// (docs/y4rdbhea.md, "Fuzzing").
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

fs::path g_table, g_index;

void write_file(const fs::path& p, const uint8_t* data, size_t n) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), std::streamsize(n));
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void fix_mtime(const fs::path& p) {
  struct timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, p.c_str(), t, 0);
}

// The index file's check word: FNV-1a of everything before it.
void reseal(std::string& idx) {
  if (idx.size() < 4) return;
  uint32_t h = 2166136261u;
  for (size_t i = 0; i + 4 < idx.size(); ++i) h = (h ^ uint8_t(idx[i])) * 16777619u;
  qor::st_u32(reinterpret_cast<uint8_t*>(idx.data() + idx.size() - 4), h);
}

RDB_FIELD_DEF def(std::string_view name, char type, int width, int dec = 0) {
  RDB_FIELD_DEF d{};
  qor::pstr_set(d.name, name, 10);
  d.type = type;
  d.width = static_cast<uint8_t>(width);
  d.decimals = static_cast<uint8_t>(dec);
  return d;
}

// A record of `fields` fields. The value of a field is read as an int32, a
// double or a length-prefixed text by the field's type: one 81-byte value
// serves every type.
int32_t put(RDB_TABLE_BLOCK& t, int32_t no, double x, bool change, int fields = 3) {
  uint8_t rec[kRdbRecordBytes];
  std::memset(rec, ' ', sizeof rec);
  int32_t st;
  for (int f = 1; f <= fields && f <= kRdbMaxFields; ++f) {
    uint8_t value[kRdbTextChars + 1] = {};
    if (f == 2) std::memcpy(value, &x, sizeof x);
    else qor::st_i32(value, no + f);
    RDB_FIELD_PUT(&t, rec, f, value, &st);
  }
  if (change) RDB_CHG(&t, rec, &st);
  else RDB_ADD(&t, rec, &st);
  return st;
}

int32_t open_both(RDB_TABLE_BLOCK& b) {
  int32_t st = -1;
  RDB_ACCESS_START(&b);
  RDB_OPN(&b, qor::PStr("T.DBF").raw(), &st);
  if (st != 0) return st;
  RDB_OPN_INDEX(&b, qor::PStr("B:\\T.IDX").raw(), qor::PStr("N").raw(), &st);
  return 0;
}

void close_both(RDB_TABLE_BLOCK& b) {
  int32_t st;
  RDB_CLS_INDEX(&b, &st);
  RDB_CLS(&b, &st);
  RDB_ACCESS_END(&b);
}

// Seed: a table of 20 records and its index over the first field.
void write_seeds(const fs::path& dir) {
  fs::create_directories(dir);
  RDB_FIELD_DEF f[] = {def("N", 'N', 5), def("X", 'R', 12, 4), def("C", 'C', 6)};
  int32_t st;
  RDB_GEN(3, f, qor::PStr("T.DBF").raw(), &st);
  RDB_TABLE_BLOCK b{};
  if (open_both(b) != 0) return;
  for (int i = 1; i <= 20; ++i) put(b, i * 7 % 23, i * 1.25, false);
  close_both(b);
  fs::remove(g_index);
  fix_mtime(g_table);
  open_both(b);
  close_both(b);
  std::string t = read_file(g_table), x = read_file(g_index);
  std::string seed(2, '\0');
  qor::st_u16(reinterpret_cast<uint8_t*>(seed.data()), uint16_t(t.size()));
  seed += t + x;
  write_file(dir / "table.bin", reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/rdbfuzz.XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) std::abort();
  qor::Workspace::open(fs::path(dir) / "ws");
  qor::set_current_drive('B');
  g_table = qor::host_path("B:\\T.DBF").path;
  g_index = qor::host_path("B:\\T.IDX").path;
  fs::create_directories(g_table.parent_path());
  if (const char* seeds = std::getenv("QOR_FUZZ_SEEDS"); seeds && *seeds) write_seeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t tlen = std::min<size_t>(qor::ld_u16(data), size - 2);
  write_file(g_table, data + 2, tlen);
  fix_mtime(g_table);
  std::string idx(reinterpret_cast<const char*>(data + 2 + tlen), size - 2 - tlen);
  reseal(idx);
  write_file(g_index, reinterpret_cast<const uint8_t*>(idx.data()), idx.size());

  RDB_TABLE_BLOCK b{};
  if (open_both(b) != 0) {
    RDB_ACCESS_END(&b);
    return 0;
  }
  int32_t n = 0, len = 0, st;
  RDB_FIELD_DEF defs[kRdbMaxFields];
  RDB_FIELD_REP(&b, &n, defs, &len, &st);
  for (const char* order : {"", "01", "0302", "N,C"}) {
    if (order[0] == 0) RDB_SOF(&b, &st);
    else if (order[0] == '0') RDB_SON(&b, qor::PStr(order).raw(), &st);
    else RDB_SN2(&b, qor::PStr(order).raw(), &st);
    int guard = 0;
    for (RDB_TOP(&b, &st); st == 0 && guard < 3000; RDB_SKP(&b, &st), ++guard) {
      uint8_t rec[kRdbRecordBytes];
      RDB_GET(&b, rec, &st);
      if (st != 0) continue;
      for (int f = 1; f <= n && f <= kRdbMaxFields; ++f) {
        uint8_t value[kRdbTextChars + 1];
        RDB_FIELD_GET(&b, rec, f, value, &st);
      }
      uint8_t text[kRdbTextChars + 1] = {};
      RDB_FIELD_CT2(&b, rec, qor::PStr("N,X,C").raw(), text, &st);
      RDB_FIELD_CAT(&b, rec, qor::PStr("1,3").raw(), text, &st);
    }
    int32_t count = 0;
    RDB_KEY_COUNT(&b, &count, &st);
    RDB_SEK(&b, qor::PStr("   14").raw(), &st);
    RDB_SK2(&b, 3, &st);
    RDB_SK2(&b, -1000000, &st);
  }
  // Changes through the index order, then a second block on the same table.
  RDB_TABLE_BLOCK c = b;
  put(b, 99, 2.5, false, n);
  RDB_TOP(&b, &st);
  if (st == 0) {
    put(b, 98, 3.5, true, n);
    RDB_SKP(&b, &st);
    if (st == 0) RDB_DEL(&b, &st);
  }
  RDB_TOP(&c, &st);
  uint8_t rec[kRdbRecordBytes];
  if (st == 0) RDB_GET(&c, rec, &st);
  close_both(b);
  return 0;
}
