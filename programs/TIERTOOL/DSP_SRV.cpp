// DSP_SRV: the layer information window: one layer's name, group,
// placement, rotation, scales and colour, shown until confirmed.
#include <string>

#include "ctlgview.h"
#include "dsp_srv.h"
#include "laybuff.h"
#include "laytable.h"
#include "qcore/text.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using tiertool::view::fit;

// Shows one layer's data in a window of its own and waits there until it is confirmed.
// DSP_LAYER_INFO paints a fixed form of nine lines, writes the layer's values into its gaps and
// closes the window through DSP_SRV_FINISH. The console block is kept at file level so that the
// helpers and DSP_SRV_FINISH work on the same window, and info_open tells whether there is one to
// close.
CCB info_ccb{};
bool info_open = false;

void line_at(int32_t line, int32_t column, std::string_view text) {
  CON_LOCATE(&info_ccb, line, column);
  DSP_STRING(&info_ccb, int32_t(text.size()), text.data());
}

void real_at(int32_t line, int32_t column, double value, int32_t places, int32_t decimals) {
  CON_LOCATE(&info_ccb, line, column);
  DSP_REAL(&info_ccb, value, places, decimals, 0);
}

// 1 / scale as the window shows it; a zero factor shows 0.
double inverse_scale(double f) { return f != 0 ? 1000.0 / f : 0.0; }

}  // namespace

extern "C" {

void DSP_LAYER_INFO(uint8_t* zdbcb, int32_t layno) {
  // Texts and colour strings both cover 40 columns, and the runs of digit 2 mark the gaps the
  // values are written into; a gap that moves must move in both tables and in the call that fills
  // it.
  static const char* const kText[9] = {
      "層番号(     )   名称(                )  ",
      "層グループ(  )  名称(                )  ",
      "実体系" "\xF3\x92" "X(            )Y(            )" "\xF0\x88",
      "図面系" "\xF3\x92" "X(            )Y(            )" "\xF0\x89",
      "回転角(            )                    ",
      "縦縮尺 1/(        )  横縮尺 1/(        )",
      "カラー番号(   ) 名称(                )  ",
      "\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62"
      "\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62",
      "確認：                                  ",
  };
  static const char* const kColours[9] = {
      "1111111222221111111112222222222222222111", "1111111111122111111112222222222222222111",
      "1111111111222222222222111222222222222111", "1111111111222222222222111222222222222111",
      "1111111222222222222111111111111111111111", "1111111111222222221111111111111222222221",
      "1111111111122211111112222222222222222111", "4444444444444444444444444444444444444444",
      "1111111111111111111111111111111111111111",
  };
  CON_OPEN(&info_ccb, 40, 9);
  info_open = true;
  DSP_TITLE(&info_ccb, qor::PStr("層情報").raw());
  for (int32_t i = 0; i < 9; ++i) {
    CON_LOCATE(&info_ccb, i, 0);
    SET_CON_COLOR(&info_ccb, 40, kColours[i]);
    line_at(i, 0, kText[i]);
  }
  DISP_INTEGER(&info_ccb, 0, 7, 5, layno);

  uint8_t name[256], note[256];
  int16_t clr = 0, grp = 0, kei = 0, disp = 0;
  LAYTRNS t{};
  int32_t rtn = 0;
  LAYERACCESSGET(zdbcb, layno, name, &clr, &grp, &kei, &t, note, &disp, &rtn);
  // When the layer cannot be read the form stays empty apart from the layer number, and the window
  // still waits for a key.
  if (rtn == 0) {
    line_at(0, 21, fit(qor::pstr_view(name), 16));
    DISP_INTEGER(&info_ccb, 1, 11, 2, grp);
    char gname[258] = {};
    // If no group name is found, the field is filled with blanks.
    if (!GET_GNAME_EX(zdbcb, grp, gname)) gname[0] = 0;
    line_at(1, 21, fit(gname, 16));
    int32_t coord = 0;
    GET_MODE_COORD(zdbcb, &coord);
    const bool swap = coord == 1;  // survey axes: the two values change places
    real_at(2, 10, swap ? t.y0 : t.x0, 7, 5);
    real_at(2, 25, swap ? t.x0 : t.y0, 7, 5);
    real_at(3, 10, swap ? t.dy : t.dx, 7, 5);
    real_at(3, 25, swap ? t.dx : t.dy, 7, 5);
    CON_LOCATE(&info_ccb, 4, 7);
    DSP_DMS(&info_ccb, t.A, 10, 2, 0);
    // The form already prints 1/, so the field gets the divisor: a factor of 2 shows 500.
    real_at(5, 10, inverse_scale(t.SYF), 5, 3);
    real_at(5, 31, inverse_scale(t.SXF), 5, 3);
    DISP_INTEGER(&info_ccb, 6, 11, 3, clr);
    line_at(6, 21, std::string(16, ' '));
  }
  CHG_PCUR(&info_ccb, 3, 3, 3);
  // Keys other than 5, 7 and 8 are ignored, and the cursor returns to the same place.
  for (;;) {
    CON_LOCATE(&info_ccb, 8, 6);
    GET_FUNCTION(&info_ccb);
    const int32_t key = CON_RTN(&info_ccb);
    if (key == 5 || key == 7 || key == 8) break;
  }
  DSP_SRV_FINISH();
}

void DSP_SRV_FINISH(void) {
  // A further call does nothing, so the window is not closed twice.
  if (!info_open) return;
  CON_CLOSE(&info_ccb);
  info_open = false;
}

}  // extern "C"
