// The documents of one input sheet: per parcel the calculation run, the
// document, the point memo, the work drawing with the figure, the table.
#include "out_main.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "coordarea/mojsrv.h"
#include "coordarea/newapi_doc.h"
#include "db_srv.h"
#include "fields.h"
#include "figure.h"
#include "framework/framework.h"
#include "ksn_srv.h"
#include "landreg/landreg.h"
#include "men_memo.h"
#include "prnfile.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "subprcw.h"
#include "taskwin/taskwin.h"
#include "wksheet.h"
#include "y4appkit/console.h"
#include "y4appkit/sheet_names.h"
#include "y4conlib/y4conlib.h"

namespace cashfig1 {

namespace {

// Turns each parcel of a work sheet, or of the parameter file, into one sheet document. OUT_MAIN
// starts the services, opens the source and the progress window, then calls parcel once per name.
// parcel runs the calculation, opens a document, loads the point memo, and has figure draw into
// group 8 before the table rows are printed. The memo, the work drawing and g_window are shared
// state outside the call arguments, so each must be released before the next parcel or run.
constexpr int16_t kFigureGroup = 8;

CCB g_window{};

void message(const char* text) { APERROR(1, qor::PStr(text).raw()); }

// The parameter file of the parcel-list run; false (with a message) when
// it is missing or malformed.
bool read_parameters(PrnFile& out) {
  const qor::HostPath p = qor::host_path("d6288prn.txt");
  std::string bytes;
  bool read = false;
  if (p.ok()) {
    std::ifstream in(p.path, std::ios::binary);
    if (in) {
      // One byte more than the limit, so an oversized file reaches parse_prn as kMaxFileBytes + 1
      // bytes and is refused as TooLarge instead of being silently cut.
      std::vector<char> buf(kMaxFileBytes + 1);
      in.read(buf.data(), std::streamsize(buf.size()));
      bytes.assign(buf.data(), size_t(in.gcount()));
      read = true;
    }
  }
  if (!read || parse_prn(bytes, out) != PrnError::None) {
    message("パラメータファイルが正しくありません");
    return false;
  }
  return true;
}

void discard(int32_t* context) {
  int32_t r = 0;
  coordarea::doc::NZ_CLS_MAKE_SHEET_DEL(context, &r);
}

// The figure of the parcel in a work drawing put into group 8; false (the
// work drawing removed) when it could not be made whole.
bool figure(int32_t* context, int32_t font_b, int32_t font_names, int32_t* scale) {
  int32_t w10 = 0, h10 = 0;
  coordarea::doc::NZ_GETGRP_SIZE(context, kFigureGroup, &w10, &h10);
  // The group size comes in tenths of a millimetre: 1500 by 1000 becomes 150 by 100. The scale
  // search gets 10 less each way, so it fits the figure into 140 by 90.
  const double w = w10 * 0.1, h = h10 * 0.1;
  if (!WT_DB_OPEN(w, h)) return false;
  COD_REC lo{}, hi{};
  MEN_MEMO_MAXMIN(&lo, &hi);
  *scale = scale_for(hi.x - lo.x, hi.y - lo.y, w - 10, h - 10);
  // The centre of the bounding box goes in with y first, because y runs across the paper and x up.
  DEFO_VFNO_SET(2, (lo.y + hi.y) / 2, (lo.x + hi.x) / 2, w, h, *scale);
  static const char* const kLayers[] = {"タイトル文字", "タイトル明細", "項目文字", "明細文字",
                                        "境界点／境界線", "表の枠(外)", "表の枠(内)"};
  // Layers 2 to 8 take names 0 to 6 of the table, hence the offset of 2.
  for (int16_t layer = 2; layer <= 8; ++layer) DEFO_LAYER_SET(layer, kLayers[layer - 2]);
  int16_t number = 0;
  CUR_ZUBAN_GET(&number);
  HYOU_MOJI_PUT_MAIN(0, font_b);
  ZUKEI_OUT(EDB, font_names, MEN_MEMO_MAX());
  std::string file;
  // Asked before the close, but acted on after it: WT_DB_CLOSE stands first in the condition so
  // that the drawing is closed even when a write failed.
  const bool written = WT_DB_WRITES_OK();
  if (!WT_DB_CLOSE(&file) || !written) return false;
  return coordarea::doc::NZ_PUTGRP(context, kFigureGroup, qor::PStr(file).raw()) == 0;
}

void parcel(const uint8_t* name, const std::string& form, int32_t font_b, int32_t font_names) {
  WND_MSG_CHG(name);
  if (name[0] == 0) return;
  // Preset to failure, as is created below, so only a call that stores 0 lets the work go on.
  int32_t status = 1;
  ZAMEN_CALC_STT(EDB, name, &status);
  if (status == 0) {
    int32_t context = 0, created = 1;
    const std::string doc_name = document_name(form, name);
    coordarea::doc::NZ_OPN_MAKE_SHEET(&context, qor::PStr(form).raw(),
                                      qor::PStr(doc_name).raw(), &created);
    if (created == 0) {
      int32_t scale = 0;
      bool drawn = false;
      const bool read = MEN_MEMO_INIT(name);
      if (read) {
        ZOKU_SEI_PUT(&context, name);
        drawn = figure(&context, font_b, font_names, &scale);
      }
      // Both failures release the memo and discard the open document; only a failed figure gives a
      // message here.
      if (!read || !drawn) {
        MEN_MEMO_FINI();
        discard(&context);
        if (read) message("図形が作成できません");
      } else {
        SCALE_OUT(&context, scale);
        const int32_t m = MEN_MEMO_MAX();
        for (int32_t row = 1; row <= m; ++row) MEISAI_PRINT(&context, EDB, row);
        MEN_MEMO_FINI();
        // A memo without points leaves a document with no rows, which is discarded without a
        // message.
        if (m >= 1) {
          int32_t r = 0;
          coordarea::doc::NZ_CLS_MAKE_SHEET(&context, &r);
          if (r != 0) message("計算書が作成できません");
        } else {
          discard(&context);
        }
      }
      // Runs on success and failure alike, once the document is closed or discarded.
      WT_DB_DEL();
    }
  }
  // Also reached when ZAMEN_CALC_STT reported a failure; only an empty name returns before the
  // pair begins.
  ZAMEN_CALC_END();
}

}  // namespace

void WND_MSG_STT() {
  g_window = CCB{};
  CON_OPEN(&g_window, 24, 2);
  BUFFER(&g_window);
  for (int i = 0; i < 2; ++i) BUFFER_STR_SET(&g_window, qor::PStr(std::string(24, '4')).raw());
  BUFFER_COLOR_OUT(&g_window, 0);
  BUFFER_NEW2(&g_window);
  for (int i = 0; i < 2; ++i) BUFFER_STR_SET2(&g_window, qor::PStr(std::string(24, ' ')).raw());
  BUFFER_STR_OUT(&g_window, 0);
  // In code page 932 the title is 11 two-byte characters and 2 blanks, exactly the 24 columns of
  // the window.
  OMSG_ATTR(&g_window, 0, 0, qor::PStr("座標面積計算書（図付）  ").raw(), 1);
}

void WND_MSG_CHG(const uint8_t* parcel) {
  uint8_t s[81] = {};
  SHT_DISP(204, parcel, s);
  coordarea::STR_FOM(s, 16);
  // With a 16-byte name the line is 1 + 16 + 1 + 6 = 24 bytes, the window's width.
  const std::string text = "(" + std::string(qor::pstr_view(s)) + ")作成中";
  OMSG_ATTR(&g_window, 1, 0, qor::PStr(text).raw(), 1);
  CON_BUF_FLASH(&g_window);
}

void WND_MSG_END() { CON_CLOSE(&g_window); }

void OUT_MAIN(int32_t sheet_number, const std::string& form) {
  PrnFile prn;
  const bool from_file = sheet_number == -1;
  if (from_file && !read_parameters(prn)) return;
  FUD_STT();
  CKU_STT();
  ADR_STT();
  MAN_STT();
  CMK_STT();
  SHEET_REC sheet{};
  int32_t status = 0;
  // In the file run no sheet is opened and status stays 0, so the work below goes ahead.
  if (!from_file) OPN_SHEET(sheet_number, &sheet, &status);
  if (status != 0) {
    message("計算書が作成できません");
  } else {
    WND_MSG_STT();
    ZAMEN_JKN_INIT();
    int32_t fonts[4] = {}, n = 0;
    if (from_file) {
      std::copy(std::begin(prn.fonts), std::end(prn.fonts), fonts);
      n = int32_t(prn.names.size());
    } else {
      GET_SHEET_FONT(&sheet, &fonts[0], &fonts[1], &fonts[2], &fonts[3]);
      GET_SHEET_COUNTER(&sheet, &n);
    }
    for (int32_t i = 1; i <= n; ++i) {
      // A length byte and up to 40 bytes of text, cleared each round; a name that stays empty
      // makes parcel skip the entry.
      uint8_t name[41] = {};
      if (from_file)
        qor::pstr_set(name, prn.names[size_t(i - 1)], 40);
      else
        GET_SHEET_TOCHI(&sheet, i, name);
      parcel(name, form, fonts[1], fonts[3]);
    }
    WND_MSG_END();
    if (!from_file) CLS_SHEET(&sheet, &status);
  }
  // The services end in the reverse order of their start, also when the sheet did not open.
  CMK_END();
  MAN_END();
  ADR_END();
  CKU_END();
  FUD_END();
}

}  // namespace cashfig1
