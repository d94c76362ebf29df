// The two conversion passes: start, element loop and close.
#include "passes.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "convert.h"
#include "dbpipe/dbpipe.h"
#include "prntools/prntools.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "y1cpdb/y1cpdb.h"
#include "y1dinf/y1dinf.h"
#include "y1iimg/y1iimg.h"

namespace prndb {

namespace {

// The first byte is the length and the text follows without needing a terminator. A length above
// 16 is cut to 16, the room in a 17-byte field.
std::string text17(const uint8_t* pstr) {
  size_t n = pstr[0] > 16 ? 16 : pstr[0];
  return std::string(reinterpret_cast<const char*>(pstr + 1), n);
}

// Defined layers with their colour and width into the extension file; the
// last definition's result.
int32_t define_layers(dfa_dbcb* dr, uint8_t* ctx, Extension& ext, bool full) {
  int16_t max = 0;
  max_layer(dr, &max);
  TqdTrace(full ? "      max_layer() max[%d]" : "      max_layer()", max);
  int32_t result = 0;
  // The test l >= 1 ends the loop when max is 32767: the increment then wraps to a negative
  // number, which would still be <= max.
  for (int16_t l = 1; l >= 1 && l <= max; ++l) {
    uint8_t name[17] = {};
    // Status starts at 1, so a layer counts as defined only once rep_layer has set it to 0.
    int16_t v1 = 0, v2 = 0, status = 1;
    uint8_t block[72] = {};
    rep_layer(dr, l, name, &v1, &v2, block, &status);
    if (status != 0) continue;
    char name_ex[258] = {};
    int16_t colour = 0, width_no = 0, status2 = 1, w1 = 0, w2 = 0;
    uint8_t flag = 0, block2[72];
    rep_layer_ex2(dr, l, name_ex, &colour, &width_no, &w1, &w2, block2, &flag, &status2);
    std::string nm = text17(name);
    TqdTrace(full ? "        PDB_drfio_init_put_layer() lno[%d] lnm[%s]"
                  : "        PDB_extqd_PutLayerPlus() lno[%d] lnm[%s]",
             l, nm.c_str());
    // Only the full pass defines layers in the database; the level 1 database starts as a byte
    // copy of the drawing. Both passes record colour and width in the extension file.
    if (full && dbpipe::db_define_layer(ctx, l, nm.c_str(), v1, v2, block) != 0) return kOpenFailed;
    float width = 0.13f;
    db_get_lwidthinfo(dr, width_no, &width);
    uint8_t rgbf[4] = {};
    if (!db_get_colorinfo(dr, colour, rgbf)) return kAttributeMissing;
    result = PDB_DEF_LAYER_Plus(ext.file().c_str(), l, nm.c_str(), rgbf[0], rgbf[1], rgbf[2], width);
  }
  return result;
}

// Walks the drawing from its head until db_rtn reports the end with 1. A failed element does not
// stop the walk, only kManagerFailed does, and the value returned is the last element's unless the
// closing flush fails.
int32_t element_loop(Pass& p) {
  int32_t result = 0;
  db_head(p.dr);
  for (;;) {
    int16_t kind = 0;
    db_get(p.dr, &kind, 2);
    int32_t number = 0;
    if (db_rtn(p.dr, &number) == 1) break;
    p.number = number;
    p.kind = kind;
    // The same Pass serves the whole loop, so what one element set here must not reach the next.
    p.layer_override = 0;
    p.placed = 0;
    result = convert_element(p);
    if (result != 0 && p.level == 0)
      TqdTrace("      Error! Make_PDB_GetPut_Main() rtn[%d] pid[%d] pkd[%d]", result, number, kind);
    // The manager is gone: nothing more can be written.
    if (result == kManagerFailed) break;
    // Conversion may have read elsewhere in the drawing. Seeking back to this element first makes
    // the skip go on from it, so that none is missed or met twice.
    db_seek(p.dr, number);
    db_skp(p.dr);
  }
  // The last elements' requests may still wait to be sent.
  if (result != kManagerFailed && dbpipe::db_flush(p.ctx) != 0) result = kManagerFailed;
  return result;
}

// The hold taken by open_work_database is released before the close. With `open` false nothing is
// touched and the result is 0, which lets failure paths call this whether or not the database was
// opened.
int32_t close_database(uint8_t* ctx, bool open) {
  if (!open) return 0;
  dbpipe::db_release(ctx);
  return dbpipe::db_close(ctx) != 0 ? kCloseFailed : 0;
}

// The end of a pass: the database closed, the drawing closed, the traces.
int32_t finish(dfa_dbcb* dr, uint8_t* ctx, bool open, int32_t loop, bool level1) {
  // Both sides are closed even when the loop failed, and the loop's code wins: loop 11 with a
  // failed close returns 11, loop 0 with a failed close returns kCloseFailed.
  int32_t closed = close_database(ctx, open);
  db_not_update();
  db_close(dr);
  const char* suffix = level1 ? "(=Level1)" : "";
  if (loop != 0) {
    TqdTrace("    PDBデータに書き込み失敗%s rc[%d]", suffix, loop);
    return loop;
  }
  if (closed != 0) TqdTrace("    CAD図面のクローズ(後始末)失敗%s rc[%d]", suffix, closed);
  return closed;
}

// `database` opened through the manager as a work database, its
// connection held: 0, or kOpenFailed with nothing left open.
int32_t open_work_database(uint8_t* c, const std::string& database) {
  if (dbpipe::db_open(c, database.c_str()) != 0) return kOpenFailed;
  // A manager that syncs it all the same is as good.
  dbpipe::db_work_database(c);
  // A failed hold closes the database here, so callers must not close it again after kOpenFailed.
  if (dbpipe::db_hold(c) != 0) {
    close_database(c, true);
    return kOpenFailed;
  }
  return 0;
}

// Errors are dropped on purpose of the error_code form: a file that does not exist is no failure,
// and nothing is thrown.
void remove_file(const std::string& suite) {
  auto h = qor::host_path(suite);
  std::error_code ec;
  if (h.ok()) qor::fs::remove(h.path, ec);
}

}  // namespace

// Writes the sheet's names and sizes, layers, mode and header values before the elements, then
// background, image count and built-in print information. Pens and fonts only gather in `ext`; run
// writes them out after the pass has returned 0.
int32_t full_pass(const PassFiles& f, Extension& ext) {
  uint8_t head[2048] = {};
  bool head_read = TqdDb_Head_DirectRead(f.drawing.c_str(), head) == 1;
  dfa_dbcb dr{};
  int32_t rc = db_open_ex(&dr, f.drawing.c_str(), 2, 1);
  if (rc != 0) {
    TqdTrace("    CAD図面のオープン(初期化)失敗 rc[%d]", rc);
    return rc;
  }
  uint8_t sysnam[17] = {}, pname[17] = {}, selnam[17] = {}, msg[62] = {}, groups[11][17] = {};
  int16_t sysval = 0, pval = 0;
  double frame[4] = {}, size[4] = {};
  get_sysnam(&dr, sysnam, &sysval);
  get_pname(&dr, pname, &pval);
  get_pframe(&dr, &frame[0], &frame[1], &frame[2], &frame[3]);
  get_psize(&dr, &size[0], &size[1], &size[2], &size[3]);
  get_pmsg(&dr, msg);
  get_selnam(&dr, selnam);
  for (int16_t i = 0; i <= 10; ++i) get_gname(&dr, i, groups[i]);
  // Drawings made from image sources take the image's drawing name.
  if (f.source_kind == 4 || f.source_kind == 5) TqdIMG_ZmnID_GetZmnName(102, selnam, 0, 0);

  remove_file(f.database);
  std::vector<uint8_t> ctx(dbpipe::kContextBytes, 0);
  // `c` points into `ctx`, which must not be resized while the database is open.
  uint8_t* c = ctx.data();
  // Two failure exits: fail_start closes the drawing alone, for use while no database is open;
  // fail_open closes the database first and then does the same.
  auto fail_start = [&](int32_t code) {
    db_not_update();
    db_close(&dr);
    TqdTrace("    CAD図面のオープン(初期化)失敗 rc[%d]", code);
    return code;
  };
  if (open_work_database(c, f.database) != 0) return fail_start(kOpenFailed);
  auto fail_open = [&](int32_t code) {
    close_database(c, true);
    return fail_start(code);
  };
  std::string msg_text(reinterpret_cast<const char*>(msg + 1), std::min<size_t>(msg[0], 60));
  // The chain stops at the first refused request, and `ok` carries that past the group names and
  // view field to a single exit.
  bool ok = dbpipe::db_set_name(c, dbpipe::kSystemName, text17(sysnam).c_str(), sysval) == 0 &&
            dbpipe::db_set_name(c, dbpipe::kSheetName, text17(pname).c_str(), pval) == 0 &&
            dbpipe::db_sheet_reals(c, dbpipe::kSheetFrame, frame) == 0 &&
            dbpipe::db_sheet_reals(c, dbpipe::kSheetSize, size) == 0 &&
            dbpipe::db_sheet_message(c, msg_text.c_str()) == 0 &&
            dbpipe::db_selection_name(c, text17(selnam).c_str()) == 0;
  for (int16_t i = 0; ok && i <= 10; ++i) ok = dbpipe::db_group_name(c, i, text17(groups[i]).c_str()) == 0;
  dfa_vfield_rec vf{};
  rep_vfield(&dr, 1, &vf);
  if (ok && vf.number < 0) ok = dbpipe::db_view_field(c, 1) == 0;
  if (!ok) return fail_open(kOpenFailed);
  int32_t layers = define_layers(&dr, c, ext, true);
  if (layers != 0) return fail_open(layers);
  uint8_t mode[dbpipe::kModeInfBytes] = {};
  get_mode_inf(&dr, 0, mode, dbpipe::kModeInfBytes);
  if (dbpipe::db_write_mode_inf(c, 0, mode, dbpipe::kModeInfBytes) != 0) return fail_open(kOpenFailed);
  // Without the drawing's first page the two header values are 0.
  int32_t v1 = head_read ? qor::ld_i32(head + 370) : 0, v2 = head_read ? qor::ld_i32(head + 374) : 0;
  if (dbpipe::db_header_values(c, v1, v2) != 0) return fail_open(kOpenFailed);

  Pass p;
  p.dr = &dr;
  p.ctx = c;
  p.ext = &ext;
  p.level = 0;
  p.dashes = f.dashes;
  TqdFont_CacheOpen();
  int32_t loop = element_loop(p);
  TqdFont_CacheClose();
  // Other element failures still get the closing records; only a lost manager makes further
  // requests pointless.
  if (loop != kManagerFailed) {
    char name[258] = {};
    int32_t b1 = 0, b2 = 0;
    uint8_t options[4] = {};
    if (db_backimg_get(&dr, name, &b1, &b2, options)) {
      dbpipe::db_background(c, name, b1, b2);
      dbpipe::db_background_options(c, options);
    }
    dbpipe::db_image_count(c, p.images);
    if (prtjkn_chkrep(&dr)) {
      TqdTrace("      シート内蔵情報あり");
      // Up to four entries, numbered from 1. The first whose machine number maps to 0 ends the
      // list, so later ones are not looked at.
      for (int16_t i = 1; i <= 4; ++i) {
        std::vector<uint8_t> info(2048, 0);
        prtjkn_infrep(&dr, i, 0, info.data(), 2048);
        int32_t mid = qor::ld_i32(&info[536]);
        int32_t gmid = DevInf_GetSeleaseMID(mid);
        TqdTrace("          (%d) mid[%d] gmid[%d]", i, mid, gmid);
        if (gmid == 0) break;
        dbpipe::db_sheet_print_start(c);
        dbpipe::db_sheet_print_info(c, static_cast<uint8_t>(i), 0, info.data(), 2048);
      }
    }
  }
  return finish(&dr, c, true, loop, false);
}

// Elements are read from the drawing and written to its copy, so the loop does not meet what it
// has just added. A failure can leave the copy behind; run removes it when the code is not 0.
int32_t copy_expand_pass(const PassFiles& f, Extension& ext) {
  {
    auto from = qor::host_path(f.drawing), to = qor::host_path(f.database);
    std::error_code ec;
    if (!from.ok() || !to.ok() ||
        !qor::fs::copy_file(from.path, to.path, qor::fs::copy_options::overwrite_existing, ec))
      return kOpenFailed;
  }
  dfa_dbcb dr{};
  int32_t rc = db_open_ex(&dr, f.drawing.c_str(), 2, 1);
  if (rc != 0) {
    TqdTrace("    CAD図面のオープン(初期化)失敗(=Level1) rc[%d]", rc);
    return rc;
  }
  std::vector<uint8_t> ctx(dbpipe::kContextBytes, 0);
  uint8_t* c = ctx.data();
  // `open` tells whether the database is still open: false after open_work_database has failed,
  // true for each later step.
  auto fail = [&](int32_t code, bool open) {
    close_database(c, open);
    db_not_update();
    db_close(&dr);
    TqdTrace("    CAD図面のオープン(初期化)失敗(=Level1) rc[%d]", code);
    return code;
  };
  if (open_work_database(c, f.database) != 0) return fail(kOpenFailed, false);
  if (f.source_kind == 4 || f.source_kind == 5) {
    uint8_t name[17] = {};
    TqdIMG_ZmnID_GetZmnName(102, name, 0, 0);
    if (dbpipe::db_selection_name(c, text17(name).c_str()) != 0) return fail(kOpenFailed, true);
  }
  int32_t layers = define_layers(&dr, c, ext, false);
  if (layers != 0) return fail(layers, true);
  // Has to come before the loop, whose elements are added to a database that already holds the
  // drawing's own.
  if (dbpipe::db_move_to_end(c) != 0) return fail(kOpenFailed, true);
  Pass p;
  p.dr = &dr;
  p.ctx = c;
  p.ext = &ext;
  p.level = 1;
  p.dashes = f.dashes;
  int32_t loop = element_loop(p);
  if (loop != kManagerFailed) dbpipe::db_image_count(c, p.images);
  return finish(&dr, c, true, loop, true);
}

}  // namespace prndb
