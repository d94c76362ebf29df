// The field-book sheet walk (module SYUBOGET): the header names and the
// observation lines of the sheet an operation record points to.
#include <algorithm>
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/fieldbook_walk.h"
#include "y4appkit/sheet_db.h"

namespace {

constexpr size_t kName = 40;
constexpr int32_t kGeneral = 6452, kGisin = 8403;

// Record layouts: the special program of a family has the larger records
// and keeps its lines under item 33 with a code byte.
constexpr int16_t kHeaderBytesSpecial = 228, kHeaderBytes = 213;
constexpr int16_t kLineBytesSpecial = 87, kLineBytes = 83;
constexpr int16_t kHeaderItem = 1, kLineItemSpecial = 33, kLineItem = 30;

struct Walk {
  bool new_sheet = true;
  int32_t line = 0, last = 0, program = 0;
  SHEET_REC sheet{};
};
Walk walk;

// A name of up to 40 characters from a record field (length byte first);
// a length byte past the field gives the field's characters.
std::string field_name(const uint8_t* field, size_t room) {
  const size_t n = std::min<size_t>({field[0], kName, room - 1});
  std::string s(reinterpret_cast<const char*>(field + 1), n);
  return s.substr(0, qor::safe_cut(s, kName));
}

void set_name(uint8_t* out, const std::string& name) { qor::pstr_set(out, name, kName); }

void SYUBO_LBL_GET(int32_t special, int32_t program, int32_t which, int16_t* item) {
  *item = which == 0 ? kHeaderItem : program == special ? kLineItemSpecial : kLineItem;
}

void SYUBO_HEAD_GET(int32_t special, int32_t program, const uint8_t* handle, uint8_t* first,
                    uint8_t* second, int32_t* result) {
  const int16_t length = program == special ? kHeaderBytesSpecial : kHeaderBytes;
  uint8_t rec[kHeaderBytesSpecial] = {};
  int32_t spare = 0;
  CSD_READ_RECORD(handle, 1, rec, length, &spare, result);
  set_name(first, *result == 0 ? field_name(rec, 41) : std::string());
  set_name(second, *result == 0 ? field_name(rec + 41, size_t(length) - 41) : std::string());
}

void SYUBO_MEIS_GET(int32_t special, int32_t program, const uint8_t* handle, int32_t line,
                    int32_t* mark, uint8_t* name, int32_t* code, int32_t* result) {
  const int16_t length = program == special ? kLineBytesSpecial : kLineBytes;
  uint8_t rec[kLineBytesSpecial] = {};
  int32_t spare = 0;
  CSD_READ_RECORD(handle, line, rec, length, &spare, result);
  *mark = rec[0];
  set_name(name, field_name(rec + 1, size_t(length) - 1));
  *code = program == special ? rec[82] : 9;
}

bool SYUBO_SAME_CHK(const uint8_t* a, const uint8_t* b) {
  int32_t na = 0, nb = 0;
  GET_NO_FM_ENAME(a, &na);
  GET_NO_FM_ENAME(b, &nb);
  return na == nb;
}

// The sheet-data handle of an item of the walk's sheet.
void handle_of(int16_t item, uint8_t* handle) {
  int32_t dbno = 0, result = 0;
  CSD_LABEL_DBNO(&walk.sheet, item, &dbno, &result);
  CSD_DBH_GET(&walk.sheet, item, handle, &result);
}

// The end of a sheet: written back, the walk ready for the next one.
bool finish() {
  int32_t result = 0;
  WRITE_SHEET(&walk.sheet, &result);
  walk.new_sheet = true;
  walk.line = 0;
  return false;
}

bool open_sheet(int32_t special, int32_t operation, uint8_t* first, uint8_t* second) {
  int32_t value = 0, status = 0;
  appkit::READ_OPEREC(operation, &value, &status);
  if (status != 0) {
    walk.new_sheet = true;
    walk.line = walk.program = 0;
    return false;
  }
  uint8_t operec[appkit::kOperecSize] = {};
  appkit::GET_OPRC_ID(appkit::kept_ocb(), operation, operec);
  walk.program = qor::ld_i16(operec + 1);
  uint8_t name[32] = {};  // the record holds at most 30 characters from offset 11
  qor::pstr_set(name, field_name(operec + 11, appkit::kOperecSize - 11), 30);
  int32_t result = 0;
  READ_SHEET(name, qor::ld_i32(operec + 7), &walk.sheet, &result);
  int16_t item = 0;
  uint8_t handle[6] = {};
  SYUBO_LBL_GET(special, walk.program, 0, &item);
  handle_of(item, handle);
  SYUBO_HEAD_GET(special, walk.program, handle, first, second, &result);
  SYUBO_LBL_GET(special, walk.program, 1, &item);
  walk.last = GET_SDBM_MAXRNO(&walk.sheet, item);
  walk.new_sheet = false;
  walk.line = 0;
  return true;
}

bool next_line(int32_t special, int32_t operation, uint8_t* first, uint8_t* second,
               uint8_t* line) {
  if (walk.new_sheet && !open_sheet(special, operation, first, second)) return false;
  if (++walk.line > walk.last) return finish();
  int16_t item = 0;
  SYUBO_LBL_GET(special, walk.program, 1, &item);
  for (;;) {
    uint8_t handle[6] = {};
    handle_of(item, handle);
    int32_t mark = 0, code = 0, result = 0;
    SYUBO_MEIS_GET(special, walk.program, handle, walk.line, &mark, line, &code, &result);
    if (result != 0 || mark != 0) return finish();
    if (code != 2 && !SYUBO_SAME_CHK(line, second)) return true;
    if (++walk.line > walk.last) return finish();
  }
}

}  // namespace

extern "C" {

void STT_SRC_SYUBO(void) {
  walk.new_sheet = true;
  walk.line = 0;
}

void END_SRC_SYUBO(void) {}

bool SERCH_SYUBO(int32_t operation, uint8_t* first, uint8_t* second, uint8_t* line) {
  return next_line(kGeneral, operation, first, second, line);
}

bool SERCH_SYUBO_GISIN(int32_t operation, uint8_t* first, uint8_t* second, uint8_t* line) {
  return next_line(kGisin, operation, first, second, line);
}

}  // extern "C"
