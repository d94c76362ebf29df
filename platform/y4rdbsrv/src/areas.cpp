// The area records, keyed by parcel number and sequence.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "tables.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace {

using y4rdbsrv::areas;

// A length byte counts to 255 at most, so longer text is cut there, and safe_cut keeps the cut
// from splitting a double-byte character.
qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

// T has to match the field's definition in the table: int32_t for the 'N' fields, double for the
// 'R' ones. The value starts at 0, which is what the caller gets if the library writes nothing.
template <typename T>
T field(const uint8_t* rec, const char* name) {
  T v{};
  int32_t st = 0;
  RDB_FIELD_GT2(areas().block(), rec, pstr(name).raw(), &v, &st);
  return v;
}

template <typename T>
void put(uint8_t* rec, const char* name, T v) {
  int32_t st = 0;
  RDB_FIELD_PT2(areas().block(), rec, pstr(name).raw(), &v, &st);
}

// Reads the record the table stands on, so a seek, top or skip comes first. The fields are
// gathered in a local record and copied out at the end; on any other status than RDB_OK the
// caller's record stays as it was.
int32_t read_current(RS_MEN_REC* record) {
  auto& t = areas();
  // Outside the STT/END bracket the status is RDB_NO_TABLE, so the block is not touched.
  if (t.status() != RDB_OK) return t.status();
  uint8_t rec[kRdbRecordBytes];
  int32_t st = RDB_NO_TABLE;
  RDB_GET(t.block(), rec, &st);
  if (st != RDB_OK) return st;
  RS_MEN_REC r{};
  r.parcel = field<int32_t>(rec, "PARCEL");
  r.sequence = field<int32_t>(rec, "SEQ");
  uint8_t label[256] = {};
  RDB_FIELD_GT2(t.block(), rec, pstr("LABEL").raw(), label, &st);
  // The field is blank padded; the label is what was put.
  std::string_view text = qor::pstr_view(label);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  qor::pstr_set(r.label, text.substr(0, 80), 80);
  r.area = field<double>(rec, "AREA");
  r.sheet = field<int32_t>(rec, "SHEET");
  *record = r;
  return RDB_OK;
}

// Moves the table's one current position, which the TOP/SKP walk shares. The key is two
// right-aligned columns of ten, so parcel 12, sequence 3 is sought as eight blanks, "12", nine
// blanks, "3".
int32_t seek(int32_t parcel, int32_t sequence) {
  auto& t = areas();
  if (t.status() != RDB_OK) return t.status();
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(t.block(), pstr(y4rdbsrv::area_key(parcel, sequence)).raw(), &st);
  return st;
}

}  // namespace

extern "C" {

void RS_MEN_STT(void) { areas().start(); }
void RS_MEN_END(void) { areas().end(); }

// A walk under way goes on from the record found here, not from where it stood.
void RS_MEN_GET(int32_t parcel, int32_t sequence, RS_MEN_REC* record, int32_t* status) {
  *status = seek(parcel, sequence);
  if (*status == RDB_OK) *status = read_current(record);
}

// The delete acts on the current record, so it runs only when the seek has found the exact key.
void RS_MEN_DEL(int32_t parcel, int32_t sequence, int32_t* status) {
  *status = seek(parcel, sequence);
  if (*status == RDB_OK) RDB_DEL(areas().block(), status);
}

// Starts at sequence 1, past the parcel's total, and walks in index order until the parcel
// changes. With sequences 0, 1 and 2 stored the count is 2. The current position is left where the
// walk stopped.
void RS_MEN_CNT(int32_t parcel, int32_t* count) {
  *count = 0;
  int32_t st = seek(parcel, 1);
  // A parcel may have no sequence 1 and still have later pieces, so a key not found does not end
  // the count; the parcel test in the loop decides.
  if (st != RDB_OK && st != RDB_NOT_FOUND) return;
  RS_MEN_REC r{};
  while (read_current(&r) == RDB_OK && r.parcel == parcel) {
    if (r.sequence >= 1) ++*count;
    RDB_SKP(areas().block(), &st);
    if (st != RDB_OK) break;
  }
}

void RS_MEN_PUT(int32_t parcel, int32_t sequence, const RS_MEN_REC* record, int32_t* status) {
  // Comes before the seek, since a missing table is made and opened here and the seek needs an
  // open one.
  if (areas().writable() != RDB_OK) {
    *status = areas().status();
    return;
  }
  // Decides between change and add below. RDB_END counts as not there, like RDB_NOT_FOUND. The
  // change applies to the record this seek stands on, so nothing may move the position in between.
  const int32_t found = seek(parcel, sequence);
  if (found != RDB_OK && found != RDB_NOT_FOUND && found != RDB_END) {
    *status = found;
    return;
  }
  uint8_t rec[kRdbRecordBytes];
  // Fields are blank-padded text, so the record starts as blanks rather than zero bytes.
  std::memset(rec, ' ', sizeof rec);
  put(rec, "PARCEL", parcel);
  put(rec, "SEQ", sequence);
  // The length byte is held to 80, so a larger one, say 200, does not read past the 81-byte label.
  const std::string_view label(reinterpret_cast<const char*>(record->label + 1),
                               record->label[0] > 80 ? 80 : record->label[0]);
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PT2(areas().block(), rec, pstr("LABEL").raw(), pstr(label).raw(), &st);
  put(rec, "SHEET", record->sheet);
  // An area that does not fit its field (or is no number) is refused
  // rather than stored as another.
  const double area = record->area;
  RDB_FIELD_PT2(areas().block(), rec, pstr("AREA").raw(), &area, &st);
  if (st != RDB_OK) {
    *status = st;
    return;
  }
  if (found == RDB_OK)
    RDB_CHG(areas().block(), rec, status);
  else
    RDB_ADD(areas().block(), rec, status);
}

void RS_MEN_TOP(int32_t* status) {
  auto& t = areas();
  *status = t.status();
  if (*status == RDB_OK) RDB_TOP(t.block(), status);
}

void RS_MEN_READ(RS_MEN_REC* record, int32_t* status) { *status = read_current(record); }

void RS_MEN_SKP(int32_t* status) {
  auto& t = areas();
  *status = t.status();
  if (*status == RDB_OK) RDB_SKP(t.block(), status);
}

void RS_FUD_STT(void) {}
void RS_FUD_END(void) {}

}  // extern "C"
