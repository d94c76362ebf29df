// The map-sheet and area tables: made empty when the first record is put
// into a missing one (a reader finds none and makes nothing), never over a
// file that is there (a damaged one stays and is reported).
#include "tables.h"

#include <cstdio>

#include "qcore/text.h"

namespace y4rdbsrv {

namespace {

RDB_FIELD_DEF def(const char* name, char type, uint8_t width, uint8_t decimals = 0) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

qor::PStr pstr(const char* s) { return qor::PStr(s); }

}  // namespace

void Table::start() {
  if (started_) end();
  RDB_ACCESS_START(&block_);
  started_ = true;
  open();
}

void Table::open() {
  int32_t st = RDB_NO_TABLE;
  RDB_FULLNAME_OPN(&block_, pstr(file_).raw(), &st);
  if (st == RDB_OK) RDB_OPN_INDEX(&block_, pstr(index_).raw(), pstr(key_).raw(), &st);
  status_ = st;
}

int32_t Table::writable() {
  if (started_ && status_ == RDB_MISSING) {
    int32_t made = RDB_NO_TABLE;
    RDB_FULLNAME_GEN(count_, fields_, pstr(file_).raw(), &made);
    if (made != RDB_OK) return made;
    open();
  }
  return status_;
}

void Table::end() {
  if (!started_) return;
  int32_t st = 0;
  if (status_ == RDB_OK) {
    RDB_CLS_INDEX(&block_, &st);
    RDB_CLS(&block_, &st);
  }
  RDB_ACCESS_END(&block_);
  started_ = false;
  status_ = RDB_NO_TABLE;
}

Table& map_sheets() {
  static const RDB_FIELD_DEF fields[] = {
      def("ID", 'N', 10),      def("NAME", 'C', 80),    def("PAPERX", 'R', 20, 6),
      def("PAPERY", 'R', 20, 6), def("SCALE", 'N', 10), def("ORGX", 'R', 20, 6),
      def("ORGY", 'R', 20, 6), def("KIND", 'N', 10)};
  static Table t("B:\\図郭.DBF", "B:\\図郭.IDX", "ID", fields, 8);
  return t;
}

Table& areas() {
  // Areas carry up to nine decimals (2d + 1 at four coordinate decimals).
  // A table made with fewer keeps its own field and reads as it was.
  static const RDB_FIELD_DEF fields[] = {def("PARCEL", 'N', 10), def("SEQ", 'N', 10),
                                         def("LABEL", 'C', 80), def("AREA", 'R', 20, 9),
                                         def("SHEET", 'N', 10)};
  static Table t("B:\\画地面積.DBF", "B:\\画地面積.IDX", "PARCEL,SEQ", fields, 5);
  return t;
}

std::string sheet_key(int32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d", int(id));
  return text;
}

std::string area_key(int32_t parcel, int32_t sequence) {
  char text[32];
  std::snprintf(text, sizeof text, "%10d%10d", int(parcel), int(sequence));
  return text;
}

}  // namespace y4rdbsrv
