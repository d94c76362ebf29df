// Sample list program on the sheet and list template. The sheet number it
// is given (form_id) names a sheet of the drawing cabinet.
//   kind 1: writes a list of 150 numbered lines under a title on each page
//           (64 lines a page, item 2) on that output sheet and closes it as
//           an output sheet; answers the close's result.
//   kind 2: opens the sheet and writes every record of item 2 to
//           "LISTBACK.TXT" of the current folder, one per line (the record's
//           text, then LF); answers 0.
#include <cstdio>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/free_list.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/sheet_db.h"

namespace {

constexpr int32_t kPerPage = 64;
constexpr int16_t kItem = 2;
constexpr int kLines = 150;

void text(const std::string& s) {
  qor::PStr p(s);
  FREE_ST_TEXT(p.raw());
}

void page_title(int page) {
  qor::PStr t("座標一覧");
  FREE_ST_TITLE(t.raw());
  FREE_ST_SPACE(2);
  text("P." + std::to_string(page));
  FREE_ST_LF(2);  // the title and an empty line
}

int32_t write_list(int32_t sheet) {
  uint8_t form[9] = {};
  SHEET_FORM_REQUEST(sheet, form);
  SHEET_REC rec{};
  int32_t rc = 0;
  OPN_MAKE_SHEET(form, sheet, &rec, &rc);
  if (rc != 0) return rc;
  SHT_MACRO_STT(&rec);
  MAKE_SHT_KYORI_FORM(&rec, kItem, 3);
  SHT_MACRO_END(&rec, &rc);
  if (rc != 0) return rc;

  FREE_ST_OPEN(&rec, kPerPage, 1, kItem);
  int page = 1;
  page_title(page);
  for (int i = 1; i <= kLines; ++i) {
    if (!FREE_ST_CHECK(1)) {
      FREE_ST_TOP();
      page_title(++page);
    }
    text("No." + std::to_string(i));
    FREE_ST_SPACE(1);
    FMPRA(i * 1.5, 4, 3, 1, 8);
    FREE_ST_LF(1);
  }
  FREE_ST_CLOSE();

  qor::PStr title("座標一覧表");
  CLS_MAKE_SHEET(&rec, form, title.raw(), &rc);
  return rc;
}

int32_t read_back(int32_t sheet) {
  uint8_t form[9] = {};
  SHEET_FORM_REQUEST(sheet, form);
  SHEET_REC rec{};
  int32_t rc = 0;
  READ_SHEET(form, sheet, &rec, &rc);
  if (rc != 0) return rc;
  qor::HostPath out = qor::host_path("LISTBACK.TXT");
  if (!out.ok()) return 1;
  std::string lines;
  const int16_t count = GET_SDBM_MAXRNO(&rec, kItem);
  for (int16_t r = 1; r <= count; ++r) {
    uint8_t buf[181] = {};
    bool found = false;
    GET_SDBM_DATA(&rec, kItem, r, buf, 181, &found, &rc);
    if (rc != 0) break;
    lines.append(reinterpret_cast<const char*>(buf + 1), buf[0]);
    lines += '\n';
  }
  // The list replaces an older one whole; one that cannot be written answers 1.
  if (!qor::replace_whole(out.path, lines, ".part") && rc == 0) rc = 1;
  return rc;
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t sheet, int32_t* result) {
  std::string d = std::to_string(kind) + " " + std::to_string(sheet);
  fw::call_log("MPE_AP", d.c_str());
  *result = kind == 1 ? write_list(sheet) : kind == 2 ? read_back(sheet) : 99;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LISTSAMP",
                                      "a sample list program on the sheet and list template.",
                                      "Writes: a list on the output sheet it is given.")))
    return 0;
  return TASKHEAD();
}
