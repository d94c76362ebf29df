// The stake-kind table "杭種別.DBC".
#include <cstring>

#include "qcore/text.h"
#include "survcalc/kuisrv.h"
#include "y4appkit/code_list.h"
#include "y4appkit/subprc.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

// Stores and looks up stake kinds, a code with a name, in an indexed table reached through one
// shared table block. KUI_STT has to come first and KUI_END closes the work. Reading, changing and
// deleting act on the current record, which a seek or the top and skip calls select. The code
// field is handled as number or text, whichever the open table declares.
constexpr const char* kTable = "杭種別.DBC";
constexpr const char* kIndex = "杭種別.IDX";
constexpr const char* kCodeField = "杭種CD";
constexpr const char* kNameField = "杭種名";

RDB_TABLE_BLOCK g_table;
bool g_started = false;

// Seeks and text codes both take their form from here, with the same width of 2, so that a stored
// code can be found again.
qor::PStr key_of(int32_t code) {
  qor::PStr k;
  ZOK_INTSTR(code, 2, k.raw());
  return k;
}

// The code field holds a number or the code as text, as the table was made.
bool code_is_text() {
  RDB_FIELD_DEF defs[kRdbMaxFields];
  int32_t count = 0, length = 0, st = RDB_NO_TABLE;
  RDB_FIELD_REP(&g_table, &count, defs, &length, &st);
  // Only the first field is examined, so the code must be the first one in the table. A failed
  // field report counts as a numeric code.
  return st == RDB_OK && count >= 1 && (defs[0].type == 'C');
}

// The two fields of a record buffer into `record` (unchanged on failure).
int32_t read_fields(const uint8_t* buf, KUI_REC* record) {
  const qor::PStr code_name(kCodeField), name_name(kNameField);
  KUI_REC r = *record;
  int32_t st = RDB_NO_TABLE;
  if (code_is_text()) {
    uint8_t text[81] = {};
    RDB_FIELD_GT2(&g_table, buf, code_name.raw(), text, &st);
    r.code = ZOK_STRINT(text);
  } else {
    RDB_FIELD_GT2(&g_table, buf, code_name.raw(), &r.code, &st);
  }
  if (st != RDB_OK) return st;
  uint8_t name[81] = {};
  RDB_FIELD_GT2(&g_table, buf, name_name.raw(), name, &st);
  if (st != RDB_OK) return st;
  // Copies the length byte along with the text; r.name must not be larger than the 81 bytes of the
  // local buffer.
  std::memcpy(r.name, name, sizeof r.name);
  *record = r;
  return RDB_OK;
}

}  // namespace

extern "C" {

void KUI_STT(void) {
  if (g_started) KUI_END();
  RDB_ACCESS_START(&g_table);
  // Set before the table is opened, so that KUI_END still ends the access after a failed open.
  g_started = true;
  const qor::PStr table(kTable);
  int32_t st = RDB_NO_TABLE;
  RDB_OPN(&g_table, table.raw(), &st);
  if (st != RDB_OK) return;
  qor::PStr index(kIndex);
  // The index path is expanded by ZOKSEI_WORKFULL, while the table above is opened by its bare
  // name.
  ZOKSEI_WORKFULL(index.raw());
  const qor::PStr key(kCodeField);
  RDB_OPN_INDEX(&g_table, index.raw(), key.raw(), &st);
}

void KUI_SEK(int32_t code, int32_t* status) {
  const qor::PStr key = key_of(code);
  *status = RDB_NO_TABLE;
  RDB_SEK(&g_table, key.raw(), status);
}

void KUI_GET(int32_t code, KUI_REC* record, int32_t* status) {
  KUI_SEK(code, status);
  if (*status != RDB_OK) return;
  uint8_t buf[kRdbRecordBytes];
  RDB_GET(&g_table, buf, status);
  if (*status == RDB_OK) *status = read_fields(buf, record);
}

// Writes the record, replacing the one found under code or adding a new one. The stored code comes
// from record->code: with code 3 and record->code 5, an existing record 3 becomes 5.
void KUI_PUT(int32_t code, const KUI_REC* record, int32_t* status) {
  uint8_t buf[kRdbRecordBytes];
  // Bytes that no field fills must be blanks, not leftovers of the stack.
  std::memset(buf, ' ', sizeof buf);
  const qor::PStr code_name(kCodeField), name_name(kNameField);
  *status = RDB_NO_TABLE;
  if (code_is_text()) {
    const qor::PStr text = key_of(record->code);
    RDB_FIELD_PT2(&g_table, buf, code_name.raw(), text.raw(), status);
  } else {
    RDB_FIELD_PT2(&g_table, buf, code_name.raw(), &record->code, status);
  }
  if (*status != RDB_OK) return;
  uint8_t name[81] = {};
  qor::pstr_set(name, qor::pstr_view(record->name), 80);
  RDB_FIELD_PT2(&g_table, buf, name_name.raw(), name, status);
  if (*status != RDB_OK) return;
  // A status of its own, because a code that is not found means adding and is no failure of the
  // call.
  int32_t seek = RDB_NO_TABLE;
  KUI_SEK(code, &seek);
  if (seek == RDB_OK)
    RDB_CHG(&g_table, buf, status);
  else
    RDB_ADD(&g_table, buf, status);
}

void KUI_DEL(int32_t code, int32_t* status) {
  KUI_SEK(code, status);
  if (*status == RDB_OK) RDB_DEL(&g_table, status);
}

void KUI_LST(int32_t* code, int32_t* status) {
  qor::PStr key;
  // Code 0 opens the list with an empty key instead of a preselected entry.
  if (*code != 0) key = key_of(*code);
  const qor::PStr title("杭種別リスト"), key_name(kCodeField), fields(kNameField);
  *status = RDB_NO_TABLE;
  ZOK_LST(&g_table, title.raw(), key_name.raw(), fields.raw(), key.raw(), status);
  // The caller's code changes only when the list returns status 0.
  if (*status == 0) *code = ZOK_STRINT(key.raw());
}

void KUI_MAX(int32_t* count) {
  int32_t st = RDB_NO_TABLE;
  *count = 0;
  RDB_KEY_COUNT(&g_table, count, &st);
}

void KUI_TOP(int32_t* status) { RDB_TOP(&g_table, status); }

void KUI_SKP(int32_t* status) { RDB_SKP(&g_table, status); }

// Reads the current record, for walking the table with KUI_TOP and KUI_SKP. There is no status: on
// failure the record simply keeps its old content.
void KUI_READ(KUI_REC* record) {
  uint8_t buf[kRdbRecordBytes];
  int32_t st = RDB_NO_TABLE;
  RDB_GET(&g_table, buf, &st);
  if (st == RDB_OK) read_fields(buf, record);
}

void KUI_END(void) {
  // Makes a second call, or one without KUI_STT, do nothing.
  if (!g_started) return;
  int32_t st = 0;
  RDB_CLS_INDEX(&g_table, &st);
  RDB_CLS(&g_table, &st);
  RDB_ACCESS_END(&g_table);
  g_started = false;
}

}  // extern "C"
