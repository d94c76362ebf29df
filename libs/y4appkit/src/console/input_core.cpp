// The common steps of the keyed and interactive input fields: one read of
// the console's field, the point read with it, the direction of a picked
// line, the cut-in tasks, texts and coordinate pairs.
#include <algorithm>
#include <cstring>

#include "console/input_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/survey.h"
#include "clients/appkit_clients.h"

namespace appkit {

namespace {

bool is_read_point(int32_t status) { return status == 6 || status == 951; }

}  // namespace

// The field is set up anew on each pass, because a cut-in task may have run in between.
// FUNC_CUT_IN returns true for every code, so the loop ends after one pass; without cut_in it is
// not called at all.
int32_t read_field(CCB* ccb, int32_t line, int32_t column, FieldWay way,
                   const std::function<void()>& field, const PickedLine* picked) {
  int32_t status = 0;
  do {
    if (way.cursor) CHG_CURSOL(ccb, 2);
    if (way.colour) SET_CDSP_COLOR(ccb, 4);
    CON_LOCATE(ccb, line, column);
    field();
    double x = 0, y = 0, radius = 0;
    status = CON_RTN2(ccb, &x, &y, &radius);
    // Kept as read, without cursor correction, and before the line pick, so the position remains
    // available even when the pick turns it into an angle.
    if (is_read_point(status)) SET_READ_ZHY(ccb, x, y, radius);
    if (status == 6 && picked && PIC_LIN_HOKO(ccb, x, y, radius, picked->angle)) {
      if (picked->coloured)
        CDSP_ANG(ccb, 4, line, column, picked->width, picked->decimals, *picked->angle);
      else
        UDSP_ANG(ccb, line, column, picked->width, picked->decimals, *picked->angle);
      // The angle now counts as a normal entry, and the cut-in check below sees 0 instead of 6.
      status = 0;
    }
  } while (way.cut_in && !FUNC_CUT_IN(status));
  return status;
}

int32_t read_text(CCB* ccb, int32_t line, int32_t column, int32_t shown, int32_t max_length,
                  uint8_t* text, FieldWay way, bool scrolling) {
  // The caller's buffer holds 255 bytes after its length byte.
  int32_t length = 0;
  const int32_t offered = std::clamp(max_length, 0, 255);
  const int32_t status = read_field(ccb, line, column, way, [&] {
    // Set again on every pass, since the console writes the typed length back into the same
    // variable.
    length = offered;
    if (scrolling)
      GET_STRING_SCROOL(ccb, shown, &length, text);
    else
      GET_STRING(ccb, &length, text + 1);
  });
  // With any other status the length byte is not set here and the text is not trimmed.
  if (status == 0 || status == 18) {
    const std::string_view typed(reinterpret_cast<const char*>(text + 1),
                                 size_t(std::clamp(length, 0, offered)));
    // The length is bounded by what was offered, then cut to 80: of 120 typed bytes at most 80
    // stay. It must be stored before TRIM2, which works on the finished text.
    text[0] = uint8_t(qor::safe_cut(typed, 80));
    TRIM2(text);
  }
  return status;
}

// The point's x and y go in as the field's starting values, so the caller must set them; height
// and flag are cleared.
int32_t read_xy(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, int32_t mode,
                int32_t* oprc_id, COD_REC* point, bool colour) {
  point->height = 0;
  point->flag = 0;
  REF_QTOOLST(ccb, 1);
  int32_t status = 0;
  do {
    if (colour) SET_CDSP_COLOR(ccb, 4);
    CON_LOCATE(ccb, line, col_x);
    double px = point->x, py = point->y;
    GET_XY3(ccb, mode, line, col_x, col_y, &px, &py);
    point->x = px;
    point->y = py;
    double x = 0, y = 0, radius = 0;
    status = CON_RTN2(ccb, &x, &y, &radius);
    // Statuses 7 and 8 skip both the posted element and the cursor correction.
    if (status != 7 && status != 8) {
      REF_QTOOLED(ccb);
      int32_t fip = 0;
      uint8_t posted = 0;
      GETM_EID(&fip, &posted);
      if (posted & 1) {
        // The point element picked meanwhile; when it cannot be read the
        // console's status stands.
        uint8_t* edb = kept_edb();
        COD_REC p = *point;
        // A copy, because the read reports success through it; fip itself is still needed for the
        // attribute lookup.
        int32_t n = fip;
        RD_FDB_PNT(edb, &n, &p);
        // Only here is oprc_id written, so the caller's value stands when no element was read.
        if (n > 0) {
          int32_t jid = 0, oprc = -1;
          uint8_t name[41] = {};
          RDA_INF_FM_FIP(edb, 1, fip, 201, &jid, name, &oprc);
          *oprc_id = oprc;
          point->x = p.x;
          point->y = p.y;
          // Also keeps the branch below from replacing the element's point with the pointer
          // position.
          status = 0;
          DISP_XY3(ccb, line, col_x, col_y, point->x, point->y);
        }
      }
      if (is_read_point(status)) {
        double cx = x, cy = y;
        CORRECT_COORD(ccb, x, y, radius, &cx, &cy);
        // Stores the corrected position, where read_field stores the raw one.
        SET_READ_ZHY(ccb, cx, cy, radius);
        point->x = cx;
        point->y = cy;
        DISP_XY3(ccb, line, col_x, col_y, cx, cy);
      }
    }
  } while (!FUNC_CUT_IN(status));
  return status;
}

}  // namespace appkit
