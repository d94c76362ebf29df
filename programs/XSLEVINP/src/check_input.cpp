// The check measurements of a section header ("検測値入力"): the left
// check distance and elevation in the header's reference point X and Y, the
// right ones in DX and DY. Written only when the window is left with 5.
#include <cmath>
#include <cstdint>
#include <string>

#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/rdb_tables.h"
#include "xslevinp.h"
#include "y4conlib/y4conlib.h"

namespace xslevinp {

namespace {

// The header of the station: 0 read, 1 none.
int32_t GET_DATA(double added, road::ODAN_HEAD& h, bool road_table) {
  int32_t section = 0, st = 0;
  // The seek takes the key by reference and fills in the section number that the open call needs,
  // so it has to come first.
  double d = section_key(added);
  if (road_table) {
    if (!road::JOS_OTKL_SEEK(1, section, d)) return 1;
    road::JOS_OTKL_OPEN(section, st);
    road::JOS_OTKL_GET(h, st);
    road::JOS_OTKL_CLOSE(st);
  } else {
    if (!road::JOF_OTKL_SEEK(1, section, d)) return 1;
    road::JOF_OTKL_OPEN(section, st);
    road::JOF_OTKL_GET(h, st);
    road::JOF_OTKL_CLOSE(st);
  }
  return 0;
}

// Finds the section again by its key, as nothing is kept open while the window is shown. It
// returns 1 without writing when the station is gone. The whole header is stored, so h should be
// the one GET_DATA filled.
int32_t PUT_DATA(double added, const road::ODAN_HEAD& h, bool road_table) {
  int32_t section = 0, st = 0;
  double d = section_key(added);
  if (road_table) {
    if (!road::JOS_OTKL_SEEK(1, section, d)) return 1;
    road::JOS_OTKL_OPEN(section, st);
    road::JOS_OTKL_PUT(h, st);
    road::JOS_OTKL_CLOSE(st);
  } else {
    if (!road::JOF_OTKL_SEEK(1, section, d)) return 1;
    road::JOF_OTKL_OPEN(section, st);
    road::JOF_OTKL_PUT(h, st);
    road::JOF_OTKL_CLOSE(st);
  }
  return 0;
}

}  // namespace

// road_table selects the JOS tables, otherwise the JOF ones, for both reading and writing. The two
// flags are set to false and not changed afterwards.
void INP_KENSOKUCHI(double added, bool& flag1, bool& flag2, bool road_table) {
  flag1 = flag2 = false;
  road::DSP2OPEN(22, 6);
  road::DISP_TITLE(qor::PStr("検測値入力").raw());
  road::ODAN_HEAD h{};
  if (GET_DATA(added, h, road_table) != 0) {
    BUZZER(&road::program_ccb());
    road::ERRDISP(qor::PStr("測点が登録されていません").raw());
    road::DSP2CLOSE();
    return;
  }
  const char* rows[] = {"左検測距離[       ]ｍ", "      標高[       ]ｍ", "右検測距離[       ]ｍ",
                        "      標高[       ]ｍ", "", "確認："};
  for (int i = 0; i < 6; ++i) road::OCTCDISP(1, i, 0, qor::PStr(padded(rows[i], 22)).raw());
  // Editing happens on this copy, so leaving with 7 or 8 discards the changes.
  double v[4] = {h.ref_x, h.ref_y, h.dx, h.dy};
  for (int i = 0; i < 4; ++i) road::DISPCREAL(2, i, 11, 4, 2, v[i]);
  int32_t hits = 0;
  road::NCON_SEL_GET(hits);
  for (int i = 0; i < 4; ++i) road::NCON_SEL_SET(hits, i, 0, i, 21, qor::PStr("").raw(), -101 - i);
  // Row 4 is blank, so the confirmation field, number 4, is drawn on row 5 but answers with -105.
  road::NCON_SEL_SET(hits, 5, 0, 5, 21, qor::PStr("").raw(), -105);
  road::NCON_SEL_ON(hits);
  int32_t field = 0;
  bool write = false;
  for (bool done = false; !done;) {
    int32_t key = 0;
    if (field < 4) {
      double x = v[field];
      road::KEYREAL(field, 11, 4, 2, x, key);
      // Only key 0 accepts the typed value; after any other key the redisplay brings back the
      // previous one.
      if (key == 0) v[field] = x;
      road::DISPCREAL(2, field, 11, 4, 2, v[field]);
    } else {
      road::KEYCODE(5, 6, key);
    }
    switch (key) {
      case 0:
      case 3:
        // On the confirmation field this does nothing: key 0 there neither moves on nor writes.
        if (field < 4) ++field;
        break;
      case 1:
        if (field > 0) --field;
        break;
      case 9: field = 0; break;
      case 5: write = true, done = true; break;
      case 7:
      case 8: done = true; break;
      default:
        // Turns a hit code into a field number: -103 gives -101 + 103 = 2, the right check
        // distance.
        if (key <= -101 && key >= -105) field = -101 - key;
        break;
    }
  }
  if (write) {
    // Just these four values are replaced; the rest of the header goes back as it was read.
    h.ref_x = v[0];
    h.ref_y = v[1];
    h.dx = static_cast<float>(v[2]);
    h.dy = static_cast<float>(v[3]);
    PUT_DATA(added, h, road_table);
  }
  road::NCON_SEL_CLEAR(hits);
  road::DSP2CLOSE();
}

}  // namespace xslevinp
