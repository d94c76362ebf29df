// The calls these modules make into outside libraries: the
// drawing-database interface (PIC_PRM, PIC_NEXT_SP, PIC_PNT go to Y4DBCAL;
// DB_SEEK, DB_READ, DB_GET are not linked yet), the primitive-input library (INP_PRM_GET,
// PRM_SHAP_GET, PRM_LENG_GET), the geometry library (GM_ATAN2) and the font
// dialog; the unit text goes to the base system's UNITTOUNITSTR.
//
// One object answers them; tests put their own in place. The stand-in in
// place until those libraries come:
//   - picks and the point snap are Y4DBCAL's (a block that designates no
//     drawing finds nothing: element -1, the point kept); reads leave the
//     buffers as they are;
//   - GM_ATAN2(dy, dx): arctan(dy / dx) brought into (-pi, pi] by the signs,
//     +-pi/2 when |dx| <= 0.00001 (pi/2 for the zero vector);
//   - the font dialog is not there: it answers 1 (nothing chosen).
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The primitive record that PRM_SHAP_GET fills: the 157-byte element head
// of the drawing (kind at 0, layer, view, pen; the kind's fields) followed
// by the text of a string element (kinds 7 and 8) as a length-prefixed
// string.
struct QOR_PACKED CadShape {
  uint8_t shape[157];
  uint8_t text[256];
};
QOR_RECORD(CadShape, 413);
QOR_OFFSET(CadShape, text, 157);

}  // extern "C"

namespace taskwin {

class Outside {
 public:
  virtual ~Outside() = default;
  // Drawing-database interface.
  virtual void pic_prm(uint8_t* dbcb, double x, double y, double radius, int32_t* element);
  virtual void pic_next_sp(uint8_t* dbcb, int32_t* element);
  virtual void db_seek(uint8_t* dbcb, int32_t element);
  // The element's head (157 bytes), then DB_GET reads on from there.
  virtual void db_read(uint8_t* dbcb, uint8_t* head157);
  virtual void db_get(uint8_t* dbcb, void* buffer, int32_t length);
  virtual void pic_pnt(uint8_t* dbcb, double x, double y, double radius, int32_t* kind,
                       double* x_out, double* y_out);
  // Primitive input: the next element at the point after `candidate`
  // (0 starts), -1 when there is none, and its primitive kind.
  virtual void inp_prm_get(uint8_t* dbcb, double x, double y, double radius, int32_t* candidate,
                           int32_t* kind);
  virtual void prm_shap_get(uint8_t* dbcb, int32_t element, double x, double y, double radius,
                            CadShape* shape);
  // Mode 1: the length in `second`; mode 5: the direction at the pick as
  // (dx, dy) in (first, second).
  virtual void prm_leng_get(double* first, double* second, int32_t mode, const CadShape* shape);
  virtual double gm_atan2(double dy, double dx);
  virtual void unit_to_unit_str(int32_t unit, uint8_t* text7);
  // The font dialog: two zero-terminated names in 256-byte buffers.
  virtual int32_t font_dialog(int32_t owner_window, char* name1, char* name2);
};

// The object in use (the stand-in unless a test set another); nullptr
// puts the stand-in back.
Outside& outside();
void set_outside(Outside* o);

}  // namespace taskwin
