// The interactive input fields (UIF_): the status is the 16-bit result;
// no colour change and no operation id (but in UIF_XY).
#include "console/input_internal.h"
#include "y4appkit/console_input.h"

using appkit::FieldWay;
using appkit::PickedLine;
using appkit::read_field;

namespace {

// Offers the console fields as functions whose result is the status, cut to 16 bits. Plain values
// go through read_field with the constant below: no cursor, no colour, but with the cut-in task.
// Angles go through uif_angle, which adds the angle cursor and accepts a picked line, while texts
// and coordinate pairs use read_text and read_xy. A typed value comes back through the caller's
// pointer, so callers test the status before relying on it.
constexpr FieldWay kValue{false, false, true};

// Picked lines are shown without colour here, in step with the field itself. `cut_in` is true
// unless the caller says otherwise.
int16_t uif_angle(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                  double* angle, void (*field)(CCB*, double*, int32_t, int32_t, int32_t),
                  bool cut_in = true) {
  const PickedLine picked{angle, width, decimals, false};
  return int16_t(read_field(ccb, line, column, FieldWay{true, false, cut_in},
                            [&] { field(ccb, angle, width, decimals, 0); }, &picked));
}

}  // namespace

extern "C" {

// As in KEY_REAL, the reader is given one more than the caller's decimals: 2 becomes 4 - 1 = 3.
int16_t UIF_REAL(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
                 double* value) {
  return int16_t(read_field(ccb, line, column, kValue,
                            [&] { GET_REAL(ccb, value, digits, decimals + 1, 0); }));
}

// The same with the console's second real reader.
int16_t UIF_REAL2(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
                  double* value) {
  return int16_t(read_field(ccb, line, column, kValue,
                            [&] { GET_REAL2(ccb, value, digits, decimals + 1, 0); }));
}

int16_t UIF_LNG(CCB* ccb, int32_t line, int32_t column, int32_t count1, int32_t count2,
                double* value) {
  return int16_t(read_field(ccb, line, column, kValue,
                            [&] { GET_LENGTH2(ccb, value, count1, count2, 0); }));
}

int16_t UIF_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value) {
  return int16_t(read_field(ccb, line, column, kValue, [&] { GET_INT(ccb, value, width); }));
}

int16_t UIF_ANG(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                double* angle) {
  return uif_angle(ccb, line, column, width, decimals, angle, GET_ABS_DMS);
}

// Shares its reader with UIF_KAITEN, so the two differ in name only; KEY_HOUKOU and KEY_KAITEN
// each have a reader of their own.
int16_t UIF_HOUKOU(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                   double* angle) {
  return uif_angle(ccb, line, column, width, decimals, angle, GET_UNABS_DMS);
}

// The rotation prompts call this with width 10 and no decimals and bring the angle into one turn
// themselves, since they have to handle negative values.
int16_t UIF_KAITEN(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                   double* angle) {
  return uif_angle(ccb, line, column, width, decimals, angle, GET_UNABS_DMS);
}

// Runs without the cut-in task, unlike the other angle fields here, and takes its value with
// GET_UNABS_DMS where UIF_ANG uses GET_ABS_DMS.
int16_t UIF_ANG2(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                 double* angle) {
  return uif_angle(ccb, line, column, width, decimals, angle, GET_UNABS_DMS, false);
}

// Passes 0 as the shown width and no scrolling; UIF_STR_LMT is the entry for a field that shows
// fewer characters than it accepts.
int16_t UIF_STR(CCB* ccb, int32_t line, int32_t column, int32_t max_length, uint8_t* text) {
  return int16_t(appkit::read_text(ccb, line, column, 0, max_length, text, kValue, false));
}

int16_t UIF_STR_LMT(CCB* ccb, int32_t line, int32_t column, int32_t shown, int32_t max_length,
                    uint8_t* text) {
  return int16_t(appkit::read_text(ccb, line, column, shown, max_length, text, kValue, true));
}

// The operation id is handed to read_xy unset, so its content before the call is the caller's
// concern.
int16_t UIF_XY(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, int32_t mode,
               int32_t* oprc_id, COD_REC* point) {
  return int16_t(appkit::read_xy(ccb, line, col_x, col_y, mode, oprc_id, point, false));
}

// No value is returned, only the status; kValue gives the same way as the default FieldWay in
// KEY_FUNC.
int16_t UIF_FUNC(CCB* ccb, int32_t line, int32_t column) {
  return int16_t(read_field(ccb, line, column, kValue, [&] { GET_FUNCTION(ccb); }));
}

// The counterpart of KEY_OFF: it waits on no field, drops the scanned value and returns what
// CON_RTN reports after the scan.
int16_t UIF_OFF(CCB* ccb) {
  int32_t scratch = 0;
  CON_SCAN(ccb, &scratch);
  return int16_t(CON_RTN(ccb));
}

}  // extern "C"
