// The keyed input fields (KEY_): the status comes back through the last
// argument; the fields show their input in display kind 4.
#include "console/input_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"

using appkit::FieldWay;
using appkit::PickedLine;
using appkit::read_field;

namespace {

// Turns a position and a value pointer into one console read. The entries pass a reader to
// read_field, or go straight to read_text or read_xy, and store the returned status in their last
// argument; KEY_OFF alone scans the console without a field. The two constants differ in the angle
// cursor only: both show colour and run the cut-in task. The operation id is set to -1 before the
// read, except in KEY_XY, which hands it to read_xy.
constexpr FieldWay kValue{false, true, true};
constexpr FieldWay kAngle{true, true, true};

// The lambda and `picked` refer to this call's own variables, so read_field has to finish with
// both before it returns. When a line is picked, its direction lands in the same `angle` that
// typing would fill and the status becomes 0, so the caller cannot tell the two apart.
void key_angle(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
               int32_t* oprc_id, double* angle, int32_t* status,
               void (*field)(CCB*, double*, int32_t, int32_t, int32_t)) {
  *oprc_id = -1;
  const PickedLine picked{angle, width, decimals, true};
  *status = read_field(ccb, line, column, kAngle,
                       [&] { field(ccb, angle, width, decimals, 0); }, &picked);
}

}  // namespace

extern "C" {

// The console reader is given decimals + 1: a caller who wants 3 decimals passes 3 and the reader
// gets 4. Callers must not add the one themselves.
void KEY_REAL(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
              int32_t* oprc_id, double* value, int32_t* status) {
  *oprc_id = -1;
  *status = read_field(ccb, line, column, kValue,
                       [&] { GET_REAL(ccb, value, digits, decimals + 1, 0); });
}

void KEY_LNG(CCB* ccb, int32_t line, int32_t column, int32_t count1, int32_t count2,
             int32_t* oprc_id, double* value, int32_t* status) {
  *oprc_id = -1;
  *status = read_field(ccb, line, column, kValue,
                       [&] { GET_LENGTH2(ccb, value, count1, count2, 0); });
}

void KEY_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* oprc_id,
             int32_t* value, int32_t* status) {
  *oprc_id = -1;
  *status = read_field(ccb, line, column, kValue, [&] { GET_INT(ccb, value, width); });
}

void KEY_ANG(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
             int32_t* oprc_id, double* angle, int32_t* status) {
  key_angle(ccb, line, column, width, decimals, oprc_id, angle, status, GET_ABS_DMS);
}

// The reader here is GET_DIRECT_DMS, while UIF_HOUKOU uses GET_UNABS_DMS, so exchanging one call
// for the other changes more than the colour.
void KEY_HOUKOU(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                int32_t* oprc_id, double* angle, int32_t* status) {
  key_angle(ccb, line, column, width, decimals, oprc_id, angle, status, GET_DIRECT_DMS);
}

void KEY_KAITEN(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                int32_t* oprc_id, double* angle, int32_t* status) {
  key_angle(ccb, line, column, width, decimals, oprc_id, angle, status, GET_DMS);
}

void KEY_STR(CCB* ccb, int32_t line, int32_t column, int32_t max_length, int32_t* oprc_id,
             uint8_t* text, int32_t* status) {
  *oprc_id = -1;
  *status = appkit::read_text(ccb, line, column, 0, max_length, text, kValue, false);
}

void KEY_STR_LMT(CCB* ccb, int32_t line, int32_t column, int32_t shown, int32_t max_length,
                 int32_t* oprc_id, uint8_t* text, int32_t* status) {
  *oprc_id = -1;
  *status = appkit::read_text(ccb, line, column, shown, max_length, text, kValue, true);
}

void KEY_XY(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, int32_t mode,
            int32_t* oprc_id, COD_REC* point, int32_t* status) {
  *status = appkit::read_xy(ccb, line, col_x, col_y, mode, oprc_id, point, true);
}

// The default way is used, not kValue, so there is no colour: no value is entered that could be
// shown.
void KEY_FUNC(CCB* ccb, int32_t line, int32_t column, int32_t* oprc_id, int32_t* status) {
  *oprc_id = -1;
  *status = read_field(ccb, line, column, FieldWay{}, [&] { GET_FUNCTION(ccb); });
}

// The scanned value is dropped; the status is what CON_RTN reports after the scan, so the scan has
// to come first.
void KEY_OFF(CCB* ccb, int32_t* status) {
  int32_t scratch = 0;
  CON_SCAN(ccb, &scratch);
  *status = CON_RTN(ccb);
}

}  // extern "C"
