// Module MANSRV: the owners "所有者.DBC" and their names "氏名.DBC" (the
// name record number 0 of each owner written with the owner).
#include <cstddef>
#include <cstring>
#include <string>

#include "code_table.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/code_list.h"

namespace {

using landreg::Field;
using landreg::Kind;

// A record of the name table as the service writes it.
struct NameRec {
  uint8_t code[81];
  // Second part of the name table's key, after the owner code.
  int32_t number;
  uint8_t name[81];
  uint8_t reading[81];
};

constexpr Field kOwnerFields[] = {
    {"所有者CD", Kind::Text, offsetof(MAN_REC, code)},
    {"氏名", Kind::Text, offsetof(MAN_REC, name)},
    {"読み方", Kind::Text, offsetof(MAN_REC, reading)},
};
constexpr Field kNameFields[] = {
    {"所有者CD", Kind::Text, offsetof(NameRec, code)},
    {"氏名No", Kind::Int, offsetof(NameRec, number)},
    {"氏名", Kind::Text, offsetof(NameRec, name)},
    {"読み方", Kind::Text, offsetof(NameRec, reading)},
};
// Width 0 because owner codes are text and are sought as given, without the numeric formatting of
// code_key().
constexpr landreg::TableSpec kOwnerSpec{"所有者.DBC", "所有者.IDX", "所有者CD", 0,
                                        kOwnerFields, 3};
// The key joins owner code and name number, so a search text has to be built in that order.
constexpr landreg::TableSpec kNameSpec{"氏名.DBC", "氏名.IDX", "所有者CD,氏名No", 0,
                                       kNameFields, 4};

// Each table has its own lasting object, and so its own position: a seek in the names does not
// move the walk through the owners.
landreg::CodeTable& owners() {
  static landreg::CodeTable t(kOwnerSpec);
  return t;
}
landreg::CodeTable& names() {
  static landreg::CodeTable t(kNameSpec);
  return t;
}

// Cut to the 80 characters that a text field of the program record can hold.
std::string_view key_of(const uint8_t* key) { return qor::pstr_view(key).substr(0, 80); }

}  // namespace

extern "C" {

// Both tables are opened because MAN_PUT writes to both; the other operations use the owners
// alone.
void MAN_STT(void) {
  owners().start();
  names().start();
}

void MAN_SEK(const uint8_t* key, int32_t* status) { *status = owners().seek(key_of(key)); }

void MAN_GET(const uint8_t* key, MAN_REC* record, int32_t* status) {
  *status = owners().get(key_of(key), record);
}

void MAN_PUT(const uint8_t* key, const MAN_REC* record, int32_t* status) {
  *status = owners().put(key_of(key), record);
  // The name is written only after the owner was stored, so a refused owner leaves the name table
  // unchanged.
  if (*status != RDB_OK) return;
  NameRec n{};
  // The stored code comes from the record but the search key from `key`, so both must mean the
  // same owner for the next put to find this row.
  std::memcpy(n.code, record->code, sizeof n.code);
  // Has to agree with the "0" added to the key below: owner key A01 is sought as A010.
  n.number = 0;
  std::memcpy(n.name, record->name, sizeof n.name);
  std::memcpy(n.reading, record->reading, sizeof n.reading);
  *status = names().put(std::string(key_of(key)) + "0", &n);
}

void MAN_DEL(const uint8_t* key, int32_t* status) { *status = owners().del(key_of(key)); }

void MAN_LST(uint8_t* key, int32_t* status) {
  // The list works on a copy, so the caller's key keeps its text unless a record is picked.
  qor::PStr k(key_of(key));
  ZOK_LST(owners().block(), qor::PStr("所有者リスト").raw(), qor::PStr("所有者CD").raw(),
          qor::PStr("氏名,読み方").raw(), k.raw(), status);
  if (*status == 0) qor::pstr_set(key, qor::pstr_view(k.raw()), 80);
}

void MAN_MAX(int32_t* count) { owners().count(count); }
void MAN_TOP(int32_t* status) { *status = owners().top(); }
void MAN_SKP(int32_t* status) { *status = owners().skip(); }
// No status is returned; when the read fails the record keeps its earlier contents.
void MAN_READ(MAN_REC* record) { owners().read_current(record); }

void MAN_END(void) {
  owners().end();
  names().end();
}

}  // extern "C"
