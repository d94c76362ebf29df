// Modules FORM_IO and CALCFORM: the calculation-form definition file.
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/calcform.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Folder 9 (ending with a backslash) and the file name, cut to 80.
qor::PStr calcform_path() {
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(9, folder);
  std::string p = std::string(qor::pstr_view(folder)) + "CALCFORM.DEF";
  return qor::PStr(std::string_view(p).substr(0, qor::safe_cut(p, 80)));
}

void put_text(uint8_t* r, size_t off, const char* s) {
  size_t n = std::strlen(s);
  r[off] = uint8_t(n);
  std::memcpy(r + off + 1, s, n);
}

void put_defaults(uint8_t* r) {
  qor::st_i16(r + 0, 200);
  put_text(r, 4, "*");
  r[21] = 0;
  for (size_t off : {22, 26}) qor::st_i16(r + off, 2);
  for (size_t off : {30, 34, 38}) qor::st_i16(r + off, 1);
  r[42] = 0;
  qor::st_i16(r + 43, 0);
  for (size_t off : {47, 51}) qor::st_i16(r + off, 1);
  r[55] = 0;
  qor::st_i16(r + 56, 2);
  qor::st_i16(r + 60, 3);
  qor::st_i16(r + 64, 2);
  put_text(r, 68, "*");
  std::memmove(r + 149, r + 55, 94);  // the second group as a copy of the first
  for (size_t off : {243, 247, 255}) qor::st_i16(r + off, 0);
  const float zero = 0.0f;
  for (size_t off : {259, 263, 267, 271}) std::memcpy(r + off, &zero, 4);
  qor::st_i16(r + 275, 0);
  r[279] = 0;
  for (size_t off : {280, 284}) qor::st_i16(r + off, 2);
  put_text(r, 288, "-");
  put_text(r, 299, "-");
  r[310] = 1;
  qor::st_i16(r + 311, 1);
  qor::st_i16(r + 315, 999);
}

}  // namespace

extern "C" {

// A record read or write that fails counts as a failure even when the close
// succeeds: a short file is never reported as read.
void CALCFORM_DEF_READ(uint8_t* record, int32_t* result) {
  qor::PStr path = calcform_path();
  int32_t rc = -1;
  FDHOLD();
  if (L_FSTAT(path.raw())) {
    RECFILE file{};
    rc = RECF_RESET(&file, path.raw(), kCalcFormRecordSize);
    if (rc == 0) {
      uint8_t buf[kCalcFormRecordSize];
      int32_t read = RECF_READ(&file, buf);
      int32_t closed = RECF_CLOSE(&file);
      rc = read != 0 ? read : closed;
      if (rc == 0) std::memcpy(record, buf, sizeof buf);
    }
  }
  FDFREE();
  *result = rc;
}

void CALCFORM(const uint8_t* record, int32_t* result) {
  qor::PStr path = calcform_path();
  FDHOLD();
  RECFILE file{};
  int32_t rc = RECF_REWRITE(&file, path.raw(), kCalcFormRecordSize);
  if (rc == 0) {
    int32_t written = RECF_WRITE(&file, record);
    int32_t closed = RECF_CLOSE(&file);
    rc = written != 0 ? written : closed;
  }
  FDFREE();
  *result = rc;
}

void FORM_IO(int32_t, uint8_t* record, int32_t* result) {
  CALCFORM_DEF_READ(record, result);
  if (*result != 0) put_defaults(record);
}

void FORM_IO_SAVE(int32_t, const uint8_t* record, int32_t* result) { CALCFORM(record, result); }

}  // extern "C"
