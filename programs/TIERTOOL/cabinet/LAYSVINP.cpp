// Register's name input of the older product's build: a name of up to 20
// bytes becomes a new cabinet entry, whose drawing file register writes.
#include <cstring>
#include <string>

#include "cabinet/layset_cabinet.h"
#include "cmdtmpl/consrv.h"
#include "db_ctl.h"
#include "qcore/text.h"
#include "warning.h"

using namespace tiertool;

namespace {

constexpr int32_t kNameMax = 20;

bool ends_input(int32_t key) { return key == 0 || key == 5 || key == 7 || key == 8; }

}  // namespace

extern "C" {

void LAY_SAVE_OPEN_OLD(CCB* ccb) {
  CON_OPEN(ccb, 26, 1);
  DISP_TITLE(ccb, qor::PStr("層登録").raw());
  DEF_COLOR(ccb, 0, 0, qor::PStr("11111222222222222222222221").raw());
  DISP_STR(ccb, 0, 0, qor::PStr("名称[                    ]").raw());
}

void LAY_SAVE_CLOSE_OLD(CCB* ccb) { CON_CLOSE(ccb); }

void GET_STR(CCB* ccb, int32_t line, int32_t colm, int32_t st_cnt, char* ST, int32_t* rtn) {
  CON_LOCATE(ccb, line, colm);
  char chars[256] = {};
  int32_t length = st_cnt;
  GET_STRING(ccb, &length, chars);
  double x = 0, y = 0, radius = 0;
  *rtn = CON_RTN2(ccb, &x, &y, &radius);
  if (length < 0) length = 0;
  std::string_view typed(chars, size_t(length));
  size_t n = qor::safe_cut(typed, size_t(st_cnt));
  std::memcpy(ST, chars, n);
  ST[n] = 0;
}

void INP_SAVE_FNAME(CCB* ccb, char* fname, int32_t* rtn) {
  for (;;) {
    char text[kNameMax + 1] = {};
    GET_STR(ccb, 0, 5, kNameMax, text, rtn);
    if (*rtn == 5) {
      text[0] = 0;
      *rtn = 0;
    }
    if (*rtn != 0) return;
    std::string name(qor::trim_right(text));
    FLSVC_SET(name.c_str(), fname);
    int32_t code = 0;
    DRAFT_DEVICE_CHECK(fname[0], fname, &code);
    if (code != UNBUSY_DRIVE_ERR && code != DRIVE_SIZE_ERR) return;
    DISP_ERROR(code == UNBUSY_DRIVE_ERR ? "ドライブの準備ができていません" : "ディスクの残容量不足です");
    // The entry can take no file: it goes again, and the name is asked anew.
    FLSVC_DEL();
    fname[0] = 0;
  }
}

bool LAY_SAVE_INP(char* fname) {
  fname[0] = 0;
  CCB ccb{};
  LAY_SAVE_OPEN_OLD(&ccb);
  int32_t rtn = 0;
  do {
    INP_SAVE_FNAME(&ccb, fname, &rtn);
  } while (!ends_input(rtn));
  LAY_SAVE_CLOSE_OLD(&ccb);
  return fname[0] != 0;
}

}  // extern "C"
