// Forms and sheets as records: read a form, make, read and delete a sheet,
// count and locate its data files.
#include <time.h>

#include "cabinet_path.h"

namespace {

// Kind code of a new sheet (request 46) from its sheet kind.
int32_t kind_code(int32_t kind) {
  switch (kind) {
    case 0: case 1: case 8: return 0;
    case 2: case 3: return 1;
    case 7: return 2;
    case 6: return 3;
    default: return 99;
  }
}

// Data-file entries of forms of these types start with a three-character
// tag that is not part of the file name.
bool tagged_type(int32_t ftap) { return ftap == 0 || ftap == 6 || ftap == 8; }

// A name that stays inside the folder it is put after: no separator, no
// drive, not "." or "..".
bool bare_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : {'\\', '/', ':'})
    if (qor::find_single(name, c) != std::string_view::npos) return false;
  return true;
}

// The folder of the data files of a sheet's form, and the form's type.
int32_t sheet_folder(int32_t sheet, int32_t* ftap, std::string* folder) {
  int32_t form = 0;
  uint8_t path[81] = {};
  int32_t rc = GET_SFCA(sheet, &form);
  if (rc == 0) rc = GET_FTAP(form, ftap);
  if (rc == 0) rc = ZGET_DIR(1, *ftap, path);
  if (rc == 0) *folder = std::string(qor::pstr_view(path));
  return rc;
}

}  // namespace

extern "C" {

int32_t ZGETFORM(int32_t form, FORM_INF* record) {
  FORM_INF r{};
  int32_t ftap = 0, first = 0, second = 0;
  int32_t rc = GET_FTAP(form, &ftap);
  if (rc == 0) rc = GET_FANA(form, r.app_name);
  if (rc == 0) rc = GET_FNAP(form, r.form_name);
  if (rc == 0) rc = GET_FPSA(form, &first, &second);
  if (rc != 0) return rc;
  r.ftap = int16_t(ftap);
  r.fpsa1 = first;
  r.fpsa2 = second;
  *record = r;
  return 0;
}

// The sheet number is handed back as soon as the sheet exists, so that a
// later failed field request still names the sheet it left behind.
int32_t ZNEWSHET(const S_INF* record, int32_t* sheet) {
  int32_t made = 0;
  int32_t rc = MAKECTOL(1, kind_code(record->kind), &made);
  if (rc != 0) return rc;
  *sheet = made;
  int32_t form = record->form;
  uint8_t name[21], note[61];
  std::memcpy(name, record->user_name, sizeof name);
  std::memcpy(note, record->note, sizeof note);
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t{};
  localtime_r(&ts.tv_sec, &t);
  rc = SET_SFCA(made, form > 0 ? form : 0);
  if (rc == 0) rc = SET_SUNA(made, name);
  if (rc == 0) rc = SET_SNA(made, note);
  if (rc == 0)
    rc = SET_SPDA(made, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec, int32_t(ts.tv_nsec / 10000000));
  return rc;
}

int32_t ZGETSHET(int32_t sheet, S_INF* record) {
  S_INF r{};
  int32_t form = 0, type = 0;
  int32_t rc = GET_SFCA(sheet, &form);
  if (rc == 0) rc = GET_SDTA(sheet, &type);
  if (rc == 0) rc = GET_SUNA(sheet, r.user_name);
  if (rc == 0) rc = GET_SNA(sheet, r.note);
  if (rc != 0) return rc;
  r.form = form;
  r.kind = int16_t(type % 10);
  *record = r;
  return 0;
}

// Files are deleted by the service (request 3002) and only under a bare
// file name in the form's folder; the statuses of the deletions are not
// looked at, a file that cannot be deleted does not keep the sheet.
int32_t ZDELSHET(int32_t sheet) {
  if (sheet == -1) return -1;  // the value callers keep when there is no sheet
  int32_t ftap = 0, count = 0;
  std::string folder;
  uint8_t name[13] = {};
  int32_t rc = sheet_folder(sheet, &ftap, &folder);
  if (rc == 0) rc = GET_SDNA(sheet, name);
  if (rc == 0) rc = GET_SDCA(sheet, &count);
  if (rc != 0) return rc;
  auto remove = [&](std::string_view file) {
    if (!bare_file_name(file)) return;
    uint8_t path[81];
    flsvcli::put_pstr(path, folder + "\\" + std::string(file), 80);
    FILEUTIL_DELETE(path);
  };
  remove(qor::pstr_view(name));
  for (int32_t i = 1; i <= count; ++i) {
    uint8_t entry[16] = {};
    rc = GET_SDFA(sheet, i, entry);
    if (rc != 0) return rc;
    std::string_view e = qor::pstr_view(entry);
    if (e.empty()) continue;
    if (tagged_type(ftap)) {
      if (e.size() <= 3) continue;  // a tag alone names no file
      e.remove_prefix(3);
    }
    remove(e);
  }
  int32_t first = 0, second = 0, third = 0;
  rc = GET_SCHN2(1, sheet, &first, &second, &third);
  if (rc == 0) rc = REM_TOOL(1, first, second, third);
  return rc;
}

int32_t ZGETSDCN(int32_t sheet, int32_t* count) { return GET_SDCA(sheet, count); }

int32_t ZGETSDAT(int32_t sheet, int32_t index, uint8_t* path80) {
  int32_t ftap = 0;
  std::string folder;
  uint8_t entry[16] = {};
  int32_t rc = sheet_folder(sheet, &ftap, &folder);
  if (rc == 0) rc = GET_SDFA(sheet, index, entry);
  if (rc != 0) return rc;
  flsvcli::put_pstr(path80, folder + "\\" + std::string(qor::pstr_view(entry)), 80);
  return 0;
}

}  // extern "C"
