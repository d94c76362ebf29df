// The figure-formula files of the sheets of a result set (base + ".Z<nn>")
// over the paged file, and the copies, moves and deletions of them and of
// their target files (base + "." + page letter + nn).
#include <cstdint>
#include <string>

#include "qcore/text.h"

#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Works on the figure-formula file opened by STT_MKF_ZUSIKI: the page calls name no file, so they
// belong between that call and END_MKF_ZUSIKI. The entity numbers of a page pass one by one
// through the TAISYO calls, again between a start and an end. The remaining functions build names
// from the current base and copy, move or delete whole files. Static variables carry values from
// one call to the next, so the JMPS, JMPM, JMPE and the RENS, RENE sequences must run in that
// order.
int32_t current = 0;
int32_t jump_a = 0, jump_b = 0;
int32_t reorder_n = 0;  // the figure-formula file whose target files are reordered

// The name a target file of page p waits under while the pages are
// reordered: base + ".ｽ" + the page in two digits.
void parked_name(int32_t page, uint8_t* name80) {
  uint8_t base[81] = {};
  GET_SEIKA_BASE(base);
  std::string d = std::to_string(page);
  if (page >= 0 && page < 10) d = "0" + d;
  qor::pstr_set(name80, std::string(qor::pstr_view(base)) + ".ｽ" + d, 80);
}

// Copies a file over another and deletes the source; a missing source is
// no error.
void move_file(const uint8_t* from, const uint8_t* to) {
  if (!L_FSTAT(from)) return;
  int32_t result = 0;
  FILECOPY(from, to, &result);
  // The source goes only after the copy reported 0, so a failed copy leaves the data under its old
  // name.
  if (result == 0) FILEDEL(from);
}

void copy_file(const uint8_t* from, const uint8_t* to) {
  if (!L_FSTAT(from)) return;
  int32_t result = 0;
  FILECOPY(from, to, &result);
}

}  // namespace

extern "C" int32_t STT_MKF_ZUSIKI(int32_t n) {
  current = n;
  SEIKA_DB_LNK();
  uint8_t name[81] = {};
  MKF_ZUSIKI_NAME(n, name);
  return STT_SEIKA_DB(name);
}

extern "C" int32_t END_MKF_ZUSIKI() { return END_SEIKA_DB(); }
extern "C" int16_t GET_MKF_ZUSIKI_MAX() { return MAX_SEIKA_PAGE(); }

extern "C" void GET_MKF_ZUSIKI_DATA(int32_t page, uint8_t* rec) {
  int32_t rc = 0;
  GET_ZUSIKI(page, rec, &rc);
}

extern "C" void PUT_MKF_ZUSIKI_DATA(int32_t page, const uint8_t* rec) {
  int32_t rc = 0;
  PUT_ZUSIKI(page, rec, &rc);
}

extern "C" void DEL_MKF_ZUSIKI_DATA(int32_t page) {
  int32_t rc = 0;
  DEL_SEIKA_PAGE(page, &rc);
}

extern "C" void INS_MKF_ZUSIKI_DATA(int32_t page, const uint8_t* rec) {
  int32_t rc = 0;
  INS_SEIKA_PAGE(page, &rc);
  // The record is written only once the new page exists; after a failed insertion the write would
  // land on a page that holds other data.
  if (rc == 0) PUT_ZUSIKI(page, rec, &rc);
}

extern "C" void JMPS_MKF_ZUSIKI_DATA(int32_t page_a) { jump_a = page_a; }
extern "C" void JMPM_MKF_ZUSIKI_DATA(int32_t page_b) { jump_b = page_b; }
extern "C" void JMPE_MKF_ZUSIKI_DATA() {
  int32_t rc = 0;
  // The page given to JMPM goes first and the one given to JMPS second.
  MOV_SEIKA_PAGE(jump_b, jump_a, &rc);
}

extern "C" void CPY_MKF_ZUSIKI_INF(int32_t n) {
  SEIKA_DB_LNK();
  uint8_t from[81] = {}, to[81] = {};
  MKF_ZUSIKI_NAME(0, from);
  MKF_ZUSIKI_NAME(n, to);
  copy_file(from, to);
}

extern "C" void DED_MKF_ZUSIKI_DATA(int32_t n) {
  SEIKA_DB_LNK();
  uint8_t name[81] = {};
  MKF_ZUSIKI_NAME(n, name);
  FILE_ERASE(name);
}

extern "C" void SUB_MKF_ZUSIKI_DATA(int32_t n) {
  if (STT_MKF_ZUSIKI(n) != 0) return;
  // The page count is stored in the file that is moved below, so it is read first and the file
  // closed before any move.
  const int32_t pages = GET_MKF_ZUSIKI_MAX();
  END_MKF_ZUSIKI();
  uint8_t from[81] = {}, to[81] = {};
  // With n = 3 and two pages, .A03 and .B03 become .A02 and .B02, and then .Z03 becomes .Z02.
  for (int32_t p = 1; p <= pages && p <= 26; ++p) {
    MKF_TERGET_NAME(n, p, from);
    MKF_TERGET_NAME(n - 1, p, to);
    move_file(from, to);
  }
  MKF_ZUSIKI_NAME(n, from);
  MKF_ZUSIKI_NAME(n - 1, to);
  move_file(from, to);
}

extern "C" void RDS_MKF_ZUSIKI_EID(int32_t ignored, int32_t page) {
  int32_t rc = 0;
  STT_TAISYO(2, page, &rc);
}

extern "C" void RDE_MKF_ZUSIKI_EID(int32_t* eid) {
  int32_t rc = 0;
  GET_TAISYO(eid, &rc);
  if (rc != 0) *eid = 0;
  // Number 0 marks the end of the list and also stands for a read error; the list is closed here,
  // so a caller that reads up to 0 needs no end call.
  if (*eid == 0) END_TAISYO(&rc);
}

extern "C" void WTS_MKF_ZUSIKI_EID(int32_t ignored, int32_t page) {
  int32_t rc = 0;
  STT_TAISYO(1, page, &rc);
}

extern "C" void WTM_MKF_ZUSIKI_EID(int32_t eid) {
  int32_t rc = 0;
  PUT_TAISYO(eid, &rc);
}

extern "C" void WTE_MKF_ZUSIKI_EID() {
  int32_t rc = 0;
  END_TAISYO(&rc);
}

extern "C" void CPY_MKF_TERGET_INF(int32_t n, int32_t page) {
  SEIKA_DB_LNK();
  uint8_t from[81] = {}, to[81] = {};
  MKF_TERGET_NAME(0, page, from);
  MKF_TERGET_NAME(n, page, to);
  copy_file(from, to);
}

extern "C" void SFT_MKF_TERGET_INF(int32_t n, int32_t from_page, int32_t to_page) {
  SEIKA_DB_LNK();
  uint8_t from[81] = {}, to[81] = {};
  MKF_TERGET_NAME(n, from_page, from);
  MKF_TERGET_NAME(n, to_page, to);
  move_file(from, to);
}

extern "C" void RENS_MKF_TERGET_INF(int32_t n, int32_t count) {
  SEIKA_DB_LNK();
  reorder_n = n;
  uint8_t from[81] = {}, to[81] = {};
  // All files are parked before any gets its new name, since a direct move of page 1 to 3 would
  // overwrite page 3 while it is still needed.
  for (int32_t p = 1; p <= count && p <= 99; ++p) {
    MKF_TERGET_NAME(n, p, from);
    parked_name(p, to);
    move_file(from, to);
  }
}

extern "C" void RENE_MKF_TERGET_INF(int32_t old_page, int32_t new_page) {
  if (old_page < 1 || old_page > 99 || new_page < 1 || new_page > 99) return;
  uint8_t from[81] = {}, to[81] = {};
  parked_name(old_page, from);
  // The sheet number comes from the preceding RENS call, as this call is given only the two pages.
  MKF_TERGET_NAME(reorder_n, new_page, to);
  move_file(from, to);
}
