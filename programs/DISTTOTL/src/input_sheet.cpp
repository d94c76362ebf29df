#include "input_sheet.h"

#include <memory>

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/sheet_db.h"

namespace disttotl {

namespace {

// A length-prefixed text of up to n bytes.
bool read_text(const SHEET_REC* sheet, int16_t item, int16_t record, size_t n, std::string* out) {
  uint8_t buf[256] = {};
  if (!GET_WK_SHEET_DATA(sheet, item, record, buf, int16_t(n + 1))) return false;
  const size_t len = buf[0] <= n ? buf[0] : n;
  const std::string_view s(reinterpret_cast<const char*>(buf + 1), len);
  out->assign(s.substr(0, qor::safe_cut(s, len)));
  return true;
}

}  // namespace

bool GET_WK_SHEET_DATA(const SHEET_REC* sheet, int16_t item, int16_t record, void* buffer,
                       int16_t length) {
  bool found = false;
  int32_t result = 0;
  GET_SDBM_DATA(sheet, item, record, buffer, length, &found, &result);
  return result == 0;
}

void SEIKA_WORK_SHEET_READ(const SHEET_REC* sheet, InputSheet* in, int32_t* status) {
  *status = 0;
  auto fail = [&](bool ok) {
    if (!ok) *status = 1;
  };
  uint8_t byte = 0;
  fail(GET_WK_SHEET_DATA(sheet, 1, 1, &byte, 1));
  in->mode = byte;
  byte = 0;
  fail(GET_WK_SHEET_DATA(sheet, 2, 1, &byte, 1));
  in->class_code = byte;
  for (int16_t item = 3; item <= 9; ++item)
    fail(read_text(sheet, item, 1, 14, &in->heads[size_t(item - 3)]));
  if (*status != 0) return;
  const int32_t n = GET_SDBM_MAXRNO(sheet, 10);
  for (int32_t r = 1; r <= n; ++r) {
    int32_t code = 0;
    std::string name;
    if (!GET_WK_SHEET_DATA(sheet, 10, int16_t(r), &code, 4) ||
        !read_text(sheet, 11, int16_t(r), 20, &name)) {
      *status = 1;
      return;
    }
    if (SEKA_PNT_PUT(in->districts, r, code, name) == PutResult::OverLimit)
      APERROR(501, qor::PStr(kDistrictLimitMessage).raw());
  }
}

}  // namespace disttotl
