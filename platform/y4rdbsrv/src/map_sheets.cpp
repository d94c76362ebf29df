// The map sheets: walked in the order of their ids, read by id.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "tables.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace {

using y4rdbsrv::map_sheets;

// Text beyond 255 bytes does not fit the length byte; safe_cut shortens it without halving a
// double-byte character.
qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

// T follows the table's field definition: int32_t for ID, SCALE and KIND, double for the paper and
// origin fields.
template <typename T>
T field(const uint8_t* rec, const char* name) {
  T v{};
  int32_t st = 0;
  RDB_FIELD_GT2(map_sheets().block(), rec, pstr(name).raw(), &v, &st);
  return v;
}

template <typename T>
void put(uint8_t* rec, const char* name, T v) {
  int32_t st = 0;
  RDB_FIELD_PT2(map_sheets().block(), rec, pstr(name).raw(), &v, &st);
}

// Gives the sheet at the table's current position, without moving it. The caller's record is
// written only on success, and the bytes with no field in the table, reserved1 and reserved2, come
// back as 0.
int32_t read_current(RS_ZMN_REC* record) {
  auto& t = map_sheets();
  if (t.status() != RDB_OK) return t.status();
  uint8_t rec[kRdbRecordBytes];
  int32_t st = RDB_NO_TABLE;
  RDB_GET(t.block(), rec, &st);
  if (st != RDB_OK) return st;
  RS_ZMN_REC r{};
  r.id = field<int32_t>(rec, "ID");
  // Room for a length byte and the 255 characters it can count.
  uint8_t name[256] = {};
  RDB_FIELD_GT2(t.block(), rec, pstr("NAME").raw(), name, &st);
  // The field is blank padded; the name is what was put.
  std::string_view text = qor::pstr_view(name);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  qor::pstr_set(r.name, text.substr(0, 80), 80);
  r.paper_x = field<double>(rec, "PAPERX");
  r.paper_y = field<double>(rec, "PAPERY");
  r.scale = field<int32_t>(rec, "SCALE");
  r.origin_x = field<double>(rec, "ORGX");
  r.origin_y = field<double>(rec, "ORGY");
  r.kind = field<int32_t>(rec, "KIND");
  *record = r;
  return RDB_OK;
}

// The key is the id right-aligned in ten places, 7 being nine blanks and "7", so the text order of
// the index follows the value of positive ids. The seek moves the position that the walk uses.
int32_t seek(int32_t id) {
  auto& t = map_sheets();
  if (t.status() != RDB_OK) return t.status();
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(t.block(), pstr(y4rdbsrv::sheet_key(id)).raw(), &st);
  return st;
}

}  // namespace

namespace y4rdbsrv {

// Needs the bracket open: before RS_ZMN_STT, writable() gives RDB_NO_TABLE and nothing is written.
// A missing table is made here.
int32_t put_map_sheet(const RS_ZMN_REC& r) {
  if (const int32_t st = map_sheets().writable(); st != RDB_OK) return st;
  const int32_t found = seek(r.id);
  // RDB_END, like RDB_NOT_FOUND, means the id is free. Any other status is a real failure and goes
  // back before a record is built.
  if (found != RDB_OK && found != RDB_NOT_FOUND && found != RDB_END) return found;
  uint8_t rec[kRdbRecordBytes];
  std::memset(rec, ' ', sizeof rec);
  put(rec, "ID", r.id);
  // At most 80 characters are taken whatever the length byte says, as the field ends there.
  const std::string_view name(reinterpret_cast<const char*>(r.name + 1),
                              r.name[0] > 80 ? 80 : r.name[0]);
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PT2(map_sheets().block(), rec, pstr("NAME").raw(), pstr(name).raw(), &st);
  put(rec, "PAPERX", r.paper_x);
  put(rec, "PAPERY", r.paper_y);
  put(rec, "SCALE", r.scale);
  put(rec, "ORGX", r.origin_x);
  put(rec, "ORGY", r.origin_y);
  put(rec, "KIND", r.kind);
  // The change replaces the record the seek stopped at, so no call between the two may move the
  // position.
  if (found == RDB_OK)
    RDB_CHG(map_sheets().block(), rec, &st);
  else
    RDB_ADD(map_sheets().block(), rec, &st);
  return st;
}

}  // namespace y4rdbsrv

extern "C" {

// A second start without an end closes the open table first, and the walk's position is lost with
// it.
void RS_ZMN_STT(void) { map_sheets().start(); }
void RS_ZMN_END(void) { map_sheets().end(); }

// A table that did not open gives the status of its open, so a scan over a missing table ends at
// its first call.
void RS_ZMN_TOP(int32_t* status) {
  auto& t = map_sheets();
  *status = t.status();
  if (*status == RDB_OK) RDB_TOP(t.block(), status);
}

// Goes on from the current position, wherever the last top, skip or seek left it.
void RS_ZMN_SKP(int32_t* status) {
  auto& t = map_sheets();
  *status = t.status();
  if (*status == RDB_OK) RDB_SKP(t.block(), status);
}

void RS_ZMN_READ_SP_SP(RS_ZMN_REC* record, int32_t* status) { *status = read_current(record); }
void RS_ZMN_READ(RS_ZMN_REC* record, int32_t* status) { *status = read_current(record); }

// Shares its position with the walk: after a get of sheet 5, the next RS_ZMN_SKP moves on from
// sheet 5. On a failed seek the record is left as it was.
void RS_ZMN_GET(int32_t id, RS_ZMN_REC* record, int32_t* status) {
  *status = seek(id);
  if (*status == RDB_OK) *status = read_current(record);
}

}  // extern "C"
