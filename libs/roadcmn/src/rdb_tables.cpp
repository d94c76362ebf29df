// The eight road field-book tables and their twelve indexes: start and end
// of work on them, the check that creates what is missing, the rebuild of
// every index, the work number and the file names.
#include "roadcmn/rdb_tables.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/conditions.h"
#include "xsect_set.h"
#include "y4gr_zus/y4gr_zus.h"

namespace road {

namespace {

struct IndexFile {
  const char* file;
  const char* key;
};

struct TableFile {
  const char* file;
  int structure;  // 0..4
  IndexFile indexes[2];
};

// In the order of the check and the rebuild.
constexpr TableFile kTables[] = {
    {"SOJRSN00.DBF", 0, {{"SOJRSN00.NDX", "1,"}, {"SOJRSN00.ND2", "3,"}}},
    {"SOJDAT00.DBF", 1, {{"SOJDAT00.NDX", "1,2,"}, {nullptr, nullptr}}},
    {"SOODAN00.DBF", 2, {{"SOODAN00.NDX", "1,"}, {"SOODAN00.ND2", "9,"}}},
    {"SOODAT00.DBF", 3, {{"SOODAT00.NDX", "1,2,3,"}, {nullptr, nullptr}}},
    {"FXJRSN00.DBF", 0, {{"FXJRSN00.NDX", "1,"}, {"FXJRSN00.ND2", "3,"}}},
    {"FXJDAT00.DBF", 4, {{"FXJDAT00.NDX", "1,2,"}, {nullptr, nullptr}}},
    {"FXODAN00.DBF", 2, {{"FXODAN00.NDX", "1,"}, {"FXODAN00.ND2", "9,"}}},
    {"FXODAT00.DBF", 4, {{"FXODAT00.NDX", "1,2,"}, {nullptr, nullptr}}},
};

using xsect::Str80;
using xsect::str80;

// The full name of a table or index file under the current work number.
Str80 full_name(const char* file) {
  Str80 name{};
  GET_RDB_FNAME(name.data(), str80(file).data(), JOSDRCMN.work_no);
  return name;
}

bool exists(const Str80& name) {
  const qor::HostPath p = qor::host_path(qor::pstr_view(name.data()));
  std::error_code ec;
  return p.ok() && std::filesystem::exists(p.path, ec);
}

}  // namespace

void GET_RDB_FNAME(uint8_t* name, const uint8_t* file, int32_t work) {
  std::string f(qor::pstr_view(file));
  std::string digits = std::to_string((work < 0 ? -work : work) % 100);
  if (digits.size() == 1) digits.insert(0, 1, '0');
  if (f.size() >= 8) f.replace(6, 2, digits);
  const Str80 plain = str80(f);
  uint8_t full[256] = {};  // the folder setting may be longer than a name
  MAKE_SYS_FNM(plain.data(), full);
  const std::string_view v = qor::pstr_view(full);
  qor::pstr_set(name, v.substr(0, qor::safe_cut(v, 80)), 80);
}

void GET_RDB_SAGYO_NO(int32_t& work) {
  uint8_t record[129] = {4};
  RCL_SJKN(record);
  work = 0;
}

void JOS_START(int32_t& status) {
  if (JOSDRCMN.started) {
    status = 1;
    return;
  }
  status = 0;
  JOSDRCMN.started = true;
  JOSDRCMN.so_open = false;
  JOSDRCMN.fx_open = false;
  int32_t work = 0;
  GET_RDB_SAGYO_NO(work);
  JOSDRCMN.work_no = static_cast<uint8_t>(work);
  CHK_RDB_FILE();
}

void CHK_RDB_FILE() {
  TCB& l = JOSDRCMN.link;
  RDB_STRUTURE& s = JOSDRCMN.structures;
  for (const TableFile& t : kTables) {
    const Str80 name = full_name(t.file);
    int32_t st = 0, handle = 0;
    if (!exists(name)) RDBC_CREATE(l, s.counts[t.structure], s.fields[t.structure], name.data(), st);
    RDBC_OPEN(l, name.data(), handle, st);
    int32_t opened[2] = {0, 0};
    for (int i = 0; i < 2 && t.indexes[i].file; ++i) {
      const Str80 index = full_name(t.indexes[i].file);
      RDBC_IDX_OPEN(l, int16_t(handle), index.data(), opened[i], st);
      if (st != 0) {
        RDBC_IDX_CREATE(l, int16_t(handle), index.data(), str80(t.indexes[i].key).data(), st);
        RDBC_IDX_OPEN(l, int16_t(handle), index.data(), opened[i], st);
      }
    }
    // The structure the table holds replaces the declared one; one that
    // cannot be read leaves the declaration as it is.
    RDB_FIELD fields[kRdbSlots] = {};
    int32_t count = 0;
    RDBC_STRUCTURE(l, int16_t(handle), count, fields, st);
    if (st == 0 && count > 0 && count <= kRdbSlots) {
      std::memcpy(static_cast<void*>(s.fields[t.structure]), fields, sizeof fields);
      s.counts[t.structure] = int16_t(count);
    }
    for (int32_t ix : opened)
      if (ix > 0) RDBC_IDX_CLOSE(l, int16_t(handle), int16_t(ix), st);
    RDBC_CLOSE(l, int16_t(handle), st);
  }
}

void MAKE_RDB_INDEX() { MAKE_RDB_INDEX_SP(); }

void MAKE_RDB_INDEX_SP() {
  TCB& l = JOSDRCMN.link;
  for (const TableFile& t : kTables) {
    int32_t st = 0, handle = 0;
    RDBC_OPEN(l, full_name(t.file).data(), handle, st);
    for (const IndexFile& i : t.indexes)
      if (i.file) RDBC_IDX_CREATE(l, int16_t(handle), full_name(i.file).data(), str80(i.key).data(), st);
    RDBC_CLOSE(l, int16_t(handle), st);
  }
}

void JOS_END(int32_t& status) {
  if (!JOSDRCMN.started) {
    status = 1;
    return;
  }
  status = 0;
  JOSDRCMN.started = false;
  JOSDRCMN.so_open = false;
  JOSDRCMN.fx_open = false;
}

}  // namespace road
