// The destination window of the layer copy: layer number, group number and
// group name, and the confirmation.
#include <cstring>
#include <string>

#include "cmdtmpl/consrv.h"
#include "ctlgview.h"
#include "laycopy.h"
#include "laydb.h"
#include "laytable.h"
#include "qcore/text.h"
#include "tiertool.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using tiertool::cmcb;

// Runs the window as a four-step form: ORDER tells which field is active, and the key its input
// returns picks the next. LAYANDGRPINPWAKE works on local copies and writes them to the caller
// unless the form ends with key 7. Field functions redraw what they read, and a changed layer
// number can also fill in the group fields. They use the console in tiertool::cmcb, so the window
// must be open before the first of them runs.
constexpr int32_t ORD_LAYNO = 1;
constexpr int32_t ORD_GRPNO = 2;
constexpr int32_t ORD_GRPNM = 3;
constexpr int32_t ORD_KAKU = 4;
constexpr int32_t FUN_LAYNO = -101;
constexpr int32_t FUN_GRPNO = -102;
constexpr int32_t FUN_GRPNM = -103;
constexpr int32_t FUN_KAKU = -104;

constexpr int32_t kColumns = 34;
constexpr int32_t kLines = 5;
constexpr int32_t kNameWidth = 16;
constexpr int32_t kNameMax = 80;

CCB* ccb() { return &cmcb.ccb; }

// A row of the window: the text blank padded to the window's width.
std::string row(std::string_view text) { return tiertool::view::fit(text, kColumns); }

std::string colours(std::initializer_list<std::pair<int, int>> fields) {
  return tiertool::view::field_colours(kColumns, fields);
}

using tiertool::view::row_at;

void LAYANDGRPINPWNDOPEN(const char* title) {
  CON_OPEN(ccb(), kColumns, kLines);
  DISP_TITLE(ccb(), qor::PStr(title).raw());
  std::string rule;
  // Seventeen two-byte pairs fill the 34 columns.
  for (int i = 0; i < 17; ++i) rule += "\xF2\x62";
  row_at(0, row("複写先："), std::string(kColumns, '1'));
  row_at(1, row("  層番号  [   ]～"), colours({{11, 13}}));
  row_at(2, row("  層ｸﾞﾙｰﾌﾟ[   ][                ]"), colours({{11, 13}, {16, 31}}));
  row_at(3, row(rule), std::string(kColumns, '4'));
  row_at(4, row("確認："), std::string(kColumns, '1'));
  int16_t id = 0;
  GET_HITBOX_ID(ccb(), &id);
  const uint8_t empty[1] = {0};
  // These columns must agree with the coloured fields above and with the display and input
  // positions below; 16 to 31 is the 16 columns of kNameWidth.
  SET_HIT_LIST(ccb(), id, 1, 11, 1, 13, empty, FUN_LAYNO);
  SET_HIT_LIST(ccb(), id, 2, 11, 2, 13, empty, FUN_GRPNO);
  SET_HIT_LIST(ccb(), id, 2, 16, 2, 31, empty, FUN_GRPNM);
  SET_HIT_LIST(ccb(), id, 4, 4, 4, 5, empty, FUN_KAKU);
  HIT_BOX_AWAKE(ccb(), id);
  CON_SET_PICK_OP(ccb(), 0);
}

void LAYANDGRPINPWNDCLOSE() {
  CON_SET_PICK_OP(ccb(), 1);
  HIT_BOX_ALLKILL(ccb());
  CON_CLOSE(ccb());
}

void LAYANDGRPDSPLAYNO(int32_t layno) { DISP_INTEGER(ccb(), 1, 11, 3, layno); }
void LAYANDGRPDSPGRPNO(int32_t grpno) { DISP_INTEGER(ccb(), 2, 11, 3, grpno); }

// Only the display is cut to 16 columns; grpnm keeps its full text. Padding with blanks wipes what
// a longer name left behind.
void LAYANDGRPDSPGRPNM(const char* grpnm) {
  uint8_t text[258] = {};
  qor::from_cstr(text, grpnm);
  G_STRCUT(text, kNameWidth);
  std::string s = qor::to_cstr(text);
  s.resize(kNameWidth, ' ');
  CON_LOCATE(ccb(), 2, 16);
  DSP_STRING(ccb(), kNameWidth, s.data());
}

// The name of a group into `grpnm` when it has one.
bool group_name(int32_t grpno, char* grpnm) {
  // On failure grpnm is untouched. On success all 256 bytes are copied, so the caller's buffer
  // must be that large.
  char name[256] = {};
  int32_t rtn = 0;
  GET_GRPNM_FROM_GRPNO(cmcb.dbcb, grpno, name, &rtn);
  if (rtn != 0) return false;
  std::memcpy(grpnm, name, sizeof name);
  return true;
}

void LAYANDGRPINPLAYNO(int32_t* layno, int32_t* grpno, char* grpnm, int32_t* rtn) {
  int32_t v = *layno;
  GET_HALF_INT(ccb(), 1, 11, 3, &v, rtn);
  // Any key but 0 drops the number just typed and leaves the fields as they were.
  if (*rtn != 0) return;
  if (v >= 1 && v <= 999) {
    int32_t g = 0, st = 0;
    // Only a changed number looks up its group, so passing through the field again does not
    // overwrite a group entered by hand. Going from 12 to an existing layer 5 in group 3 sets the
    // group to 3.
    if (v != *layno) {
      GET_GRPNO_FROM_LAYNO(cmcb.dbcb, v, &g, &st);
      if (st == 0) {
        *grpno = g;
        LAYANDGRPDSPGRPNO(g);
        if (group_name(g, grpnm)) LAYANDGRPDSPGRPNM(grpnm);
      }
    }
    *layno = v;
  } else if (v == 0) {
    *layno = 0;
  }
  // A number out of range is not taken over, and this redraw puts the former one back on screen.
  LAYANDGRPDSPLAYNO(*layno);
}

void LAYANDGRPINPGRPNO(int32_t* grpno, char* grpnm, int32_t* rtn) {
  int32_t v = *grpno;
  GET_HALF_INT(ccb(), 2, 11, 3, &v, rtn);
  if (*rtn != 0) return;
  if (v >= 0 && v <= 999) {
    // A group without a name leaves the present name standing, ready to be given to that group.
    if (v != *grpno && group_name(v, grpnm)) LAYANDGRPDSPGRPNM(grpnm);
    *grpno = v;
  }
  LAYANDGRPDSPGRPNO(*grpno);
}

void LAYANDGRPINPGRPNM(char* grpnm, int32_t* rtn) {
  // A scrolling field without picking; an emptied name is a name too.
  uint8_t text[256] = {};
  qor::pstr_set(text, grpnm, kNameMax);
  CON_SET_PICK_OP(ccb(), 0);
  CON_LOCATE(ccb(), 2, 16);
  int32_t n = kNameMax;
  GET_STRING_SCROOL(ccb(), kNameWidth, &n, text);
  double x = 0, y = 0, r = 0;
  *rtn = CON_RTN2(ccb(), &x, &y, &r);
  if (*rtn == 0) {
    const std::string typed = qor::to_cstr(text);
    std::memcpy(grpnm, typed.c_str(), typed.size() + 1);
  }
  // Shows the new name after key 0; after other keys it restores the former one over the typed
  // text.
  LAYANDGRPDSPGRPNM(grpnm);
}

void LAYANDGRPINPKAKU(int32_t* rtn) {
  CON_LOCATE(ccb(), 4, 6);
  GET_FUNCTION(ccb());
  *rtn = CON_RTN(ccb());
}

}  // namespace

extern "C" {

bool LAYANDGRPINPWAKE(const char* title, int32_t* layno, int32_t* grpno, char* grpnm) {
  int32_t lay = *layno, grp = *grpno;
  char name[256] = {};
  // The buffer starts zeroed and takes at most 255 bytes, so it stays terminated.
  std::strncpy(name, grpnm, 255);
  LAYANDGRPINPWNDOPEN(title);
  LAYANDGRPDSPLAYNO(lay);
  LAYANDGRPDSPGRPNO(grp);
  LAYANDGRPDSPGRPNM(name);
  int32_t ORDER = ORD_LAYNO;
  int32_t key = 0;
  bool exit = false;
  while (!exit) {
    switch (ORDER) {
      case ORD_LAYNO: LAYANDGRPINPLAYNO(&lay, &grp, name, &key); break;
      case ORD_GRPNO: LAYANDGRPINPGRPNO(&grp, name, &key); break;
      case ORD_GRPNM: LAYANDGRPINPGRPNM(name, &key); break;
      default: LAYANDGRPINPKAKU(&key); break;
    }
    switch (key) {
      case 0:
        if (ORDER == ORD_KAKU) exit = true;
        else ++ORDER;
        break;
      // Keys 5 and 8 accept from any field without visiting the rest, but text being typed in the
      // active field is not included.
      case 5: case 7: case 8: exit = true; break;
      case 9: ORDER = ORD_LAYNO; break;
      case 1: case 2:
        if (ORDER > ORD_LAYNO) --ORDER;
        break;
      case 3:
        if (ORDER < ORD_KAKU) ++ORDER;
        break;
      // A pick on a field arrives as its hit-box code and jumps straight there.
      case FUN_LAYNO: ORDER = ORD_LAYNO; break;
      case FUN_GRPNO: ORDER = ORD_GRPNO; break;
      case FUN_GRPNM: ORDER = ORD_GRPNM; break;
      case FUN_KAKU: ORDER = ORD_KAKU; break;
      default: break;
    }
  }
  LAYANDGRPINPWNDCLOSE();
  if (key == 7) return false;
  *layno = lay;
  *grpno = grp;
  // Copies the whole 256 bytes, so grpnm must point to a buffer of at least that size.
  std::memcpy(grpnm, name, sizeof name);
  return true;
}

}  // extern "C"
