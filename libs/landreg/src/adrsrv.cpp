// Module ADRSRV: the addresses "住所.DBC" of the owners. Callers name an
// address by 11 characters, the 10-character owner code and the one digit of
// the address number; the index keys it by the owner code and the number
// right-aligned in two places.
#include <cstddef>
#include <cstring>
#include <string>

#include "code_table.h"
#include "landreg/landreg.h"
#include "landreg/screens.h"
#include "qcore/text.h"
#include "y4appkit/subprc.h"

namespace {

using landreg::CodeTable;
using landreg::Field;
using landreg::Kind;

constexpr size_t kKeyChars = 11, kOwnerChars = 10;

void read_key(CodeTable& t, const uint8_t* buffer, void* record) {
  auto* r = static_cast<ADR_REC*>(record);
  const std::string key =
      t.get_text(buffer, "所有者CD") + std::to_string(t.get_int(buffer, "住所No"));
  qor::pstr_set(r->key, std::string_view(key).substr(0, qor::safe_cut(key, 80)), 80);
}

void write_key(CodeTable& t, uint8_t* buffer, const void* record) {
  const auto* r = static_cast<const ADR_REC*>(record);
  const std::string_view key = landreg::field_text(r->key);
  t.put_text(buffer, "所有者CD", key.substr(0, kOwnerChars));
  const qor::PStr number(key.size() > kOwnerChars ? key.substr(kOwnerChars, 1) : "");
  t.put_int(buffer, "住所No", ZOK_STRINT(number.raw()));
}

constexpr Field kFields[] = {
    {"郵便番号", Kind::Text, offsetof(ADR_REC, postcode)},
    {"住所１", Kind::Text, offsetof(ADR_REC, line1)},
    {"住所２", Kind::Text, offsetof(ADR_REC, line2)},
    {"住所３", Kind::Text, offsetof(ADR_REC, line3)},
};
constexpr landreg::TableSpec kSpec{"住所.DBC", "住所.IDX", "所有者CD,住所No", 0, kFields, 4,
                                   read_key, write_key};

CodeTable& table() {
  static CodeTable t(kSpec);
  return t;
}

// The index key of an 11-character key; false for another length.
bool seek_key(const uint8_t* key, std::string& out) {
  const std::string_view k = qor::pstr_view(key);
  if (k.size() != kKeyChars) return false;
  out = std::string(k.substr(0, kOwnerChars)) + " " + std::string(k.substr(kOwnerChars, 1));
  return true;
}

}  // namespace

extern "C" {

void ADR_STT(void) { table().start(); }

void ADR_SEK(const uint8_t* key, int32_t* status) {
  std::string k;
  *status = seek_key(key, k) ? table().seek(k) : RDB_NOT_FOUND;
}

void ADR_GET(const uint8_t* key, ADR_REC* record, int32_t* status) {
  std::string k;
  *status = seek_key(key, k) ? table().get(k, record) : RDB_NOT_FOUND;
}

void ADR_PUT(const uint8_t* key, const ADR_REC* record, int32_t* status) {
  std::string k;
  // A key of another length would add a record under no address of the
  // owner's (and again at every call): refused.
  *status = seek_key(key, k) ? table().put(k, record) : RDB_BAD_ARG;
}

void ADR_DEL(const uint8_t* key, int32_t* status) {
  std::string k;
  *status = seek_key(key, k) ? table().del(k) : RDB_NOT_FOUND;
}

void ADR_LST(uint8_t* key, int32_t* status) {
  qor::PStr k(qor::pstr_view(key).substr(0, 80));
  ZOK_ADR_LST(table().block(), qor::PStr("住所リスト").raw(), qor::PStr("所有者CD,住所No").raw(),
              qor::PStr("郵便番号,住所１,住所２,住所３").raw(), k.raw(), status);
  if (*status == 0) qor::pstr_set(key, qor::pstr_view(k.raw()), 80);
}

void ADR_MAX(int32_t* count) { table().count(count); }
void ADR_TOP(int32_t* status) { *status = table().top(); }
void ADR_SKP(int32_t* status) { *status = table().skip(); }
void ADR_READ(ADR_REC* record) { table().read_current(record); }
void ADR_END(void) { table().end(); }

}  // extern "C"
