// DSP_CHK: printing of the layer list: the confirmation window, the list
// written to a text file in folder 0, handed to the print system and
// deleted again.
#include <cstdio>
#include <string>

#include "ctlgview.h"
#include "dsp_srv.h"
#include "laybuff.h"
#include "laydlg.h"
#include "laytable.h"
#include "qcore/text.h"
#include "y4apspl/y4apspl.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"
#include "y4pdmap/y4pdmap.h"

namespace {

using tiertool::view::fit;

// Prints the layer list by way of a temporary text file and holds two small question boxes.
// OUTPUT_LAY_INFO takes the first free work file name, adds heading, rule and layer lines one by
// one through OUTPUT_TEXT, hands the file to the print system and deletes it. DISP_CHECK_WINDOW
// shows the default printer and asks for consent, but OUTPUT_LAY_INFO does not call it, so asking
// first is up to the caller.
std::string file_name(int32_t n) {
  uint8_t path[256] = {};
  DRIVETESTDIRECTORY(0, path);
  std::string p(qor::pstr_view(path));
  if (p.empty() || p.back() != '\\') p += '\\';
  return p + (n == 1 ? std::string("work1.TXT") : "work" + std::to_string(n) + ".txt");
}

bool exists(const std::string& name) { return L_FSTAT(qor::PStr(name).raw()); }

void text_at(CCB* ccb, int32_t line, int32_t column, std::string_view text) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, int32_t(text.size()), text.data());
}

void colours_at(CCB* ccb, int32_t line, int32_t column, std::string_view digits) {
  CON_LOCATE(ccb, line, column);
  SET_CON_COLOR(ccb, int32_t(digits.size()), digits.data());
}

std::string zero_padded(int32_t value, int width) {
  char buf[16];
  // Negative values print as 0, and the width is a minimum: 7 in width 5 gives 00007, 123 in width
  // 2 stays 123.
  std::snprintf(buf, sizeof buf, "%0*d", width, value < 0 ? 0 : value);
  return buf;
}

}  // namespace

extern "C" {

bool DISP_CHECK_WINDOW(void) {
  CCB ccb{};
  CON_OPEN(&ccb, 32, 3);
  DSP_TITLE(&ccb, qor::PStr("出力").raw());
  colours_at(&ccb, 0, 0, "11111111111111111111111111111111");
  colours_at(&ccb, 1, 0, "12222222222222222111111111111111");
  colours_at(&ccb, 2, 0, "11111111111111111111111111111111");
  text_at(&ccb, 0, 0, "層情報を印刷します。出力装置は  ");
  text_at(&ccb, 1, 0, "(                )です          ");
  text_at(&ccb, 2, 0, "確認                            ");
  uint8_t printer[256] = {};
  PRNSPOOL_DEFPRINTERNAMEGET(printer);
  // The name is cut or padded to the 16 columns between the brackets, so the closing bracket
  // stays.
  text_at(&ccb, 1, 1, fit(qor::pstr_view(printer), 16));
  int16_t id = 0;
  GET_HITBOX_ID(&ccb, &id);
  SET_HIT_LIST(&ccb, id, 2, 4, 2, 5, qor::PStr("").raw(), 5);
  HIT_BOX_AWAKE(&ccb, id);
  CON_LOCATE(&ccb, 2, 5);
  GET_FUNCTION(&ccb);
  const int32_t key = CON_RTN(&ccb);
  HIT_BOX_ALLKILL(&ccb);
  CON_CLOSE(&ccb);
  return key == 5 || key == 8;
}

void OUTPUT_LAY_INFO(void) {
  // OUTPUT_TEXT appends, so a name already in use would add the list to that file; with work1.TXT
  // present, work2.txt is tried next.
  int32_t n = 1;
  while (exists(file_name(n))) ++n;
  const std::string fname = file_name(n);
  OUTPUT_TEXT(fname.c_str(), "層NO    表示  層名称              ｸﾞﾙｰﾌﾟ  備考");
  std::string rule;
  for (int i = 0; i < 32; ++i) rule += "―";
  OUTPUT_TEXT(fname.c_str(), rule.c_str());
  // The list starts at entry 2; a table of one entry gives just the heading and rule.
  for (int32_t i = 2; i <= tiertool::MAX_LAY_COUNT; ++i) {
    lay_rec r{};
    GET_LAY_CATALOG(i, &r, false);
    uint8_t name[256], note[256];
    int16_t clr = 0, grp = 0, kei = 0, disp = 0;
    LAYTRNS t{};
    int32_t rtn = 0;
    LAYERACCESSGET(tiertool::COMDBCB, r.lay_no, name, &clr, &grp, &kei, &t, note, &disp, &rtn);
    // The read serves as a test here: the printed values come from the catalogue record, and a
    // layer that cannot be read gets no line.
    if (rtn != 0) continue;
    const std::string line = zero_padded(r.lay_no, 5) + "   " +
                             (r.state == tiertool::WORK_OBJ_LAY ? "ON    " : "OFF   ") +
                             fit(qor::pstr_view(r.lay_nm), 22) + " " + zero_padded(r.grp_no, 2) + "    " +
                             fit(qor::pstr_view(r.note), 27) + "  ";
    OUTPUT_TEXT(fname.c_str(), line.c_str());
  }
  int32_t result = 0;
  // The print system takes its own copy before it answers, so the file is
  // deleted afterwards whatever the answer.
  TQDAP_TEXTPAPER_FILEPEGIST(qor::PStr("層情報一覧").raw(), qor::PStr(fname).raw(), -1, 10.0, 0, 0, 0, 0, 0,
                             &result);
  if (result != 0) {
    const std::string msg = "出力中にエラーが発生しました Error[" + std::to_string(result) + "]";
    DISPLAY_KAKUNIN_OK(msg.c_str());
  }
  DELETE_TEXT(fname.c_str());
}

bool DISPLAY_KAKUNIN_OK(const char* msg) {
  const std::string m = msg ? msg : "";
  // An odd length is rounded up, 21 to 22, and a message under 16 bytes gets 18 columns so that
  // the prompt below it fits.
  int32_t width = int32_t(m.size() + (m.size() & 1));
  if (m.size() < 16) width = 18;
  CCB ccb{};
  CON_OPEN(&ccb, width, 2);
  CON_LOCATE(&ccb, 0, 0);
  CON_COLOR(&ccb, 6);
  text_at(&ccb, 0, 0, m);
  CON_COLOR(&ccb, 1);
  text_at(&ccb, 1, 0, "確認してください");
  CON_COLOR(&ccb, -1);
  BUZZER(&ccb);
  CON_HIT_ALLOW(true);
  int32_t key = 0;
  // Key code 6 keeps the box open; another code closes it, and 5 or 8 gives true.
  do {
    CON_LOCATE(&ccb, 1, 16);
    GET_FUNCTION(&ccb);
    key = CON_RTN(&ccb);
  } while (key == 6);
  CON_CLOSE(&ccb);
  return key == 5 || key == 8;
}

void OUTPUT_TEXT(const char* fname, const char* line) {
  int32_t handle = 0;
  const qor::PStr name(fname ? fname : "");
  // Each line opens and closes the file, so it is not held open when it is printed or deleted; a
  // failed open drops the line.
  if (PAS_APPEND(&handle, name.raw()) != 0) return;  // not reported
  const std::string l = std::string(line ? line : "") + "\r\n";
  PAS_WRITE(handle, l.data(), int32_t(l.size()));
  PAS_CLOSE(handle);
}

void DELETE_TEXT(const char* fname) {
  const qor::PStr name(fname ? fname : "");
  if (L_FSTAT(name.raw())) FILEDEL(name.raw());
}

}  // extern "C"
