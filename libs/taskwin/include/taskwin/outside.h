// The calls these modules make into outside libraries: the
// drawing-database interface (PIC_PRM, PIC_NEXT_SP, PIC_PNT go to Y4DBCAL;
// DB_SEEK, DB_READ, DB_GET are not linked yet), the primitive-input library
// Y4CAD_DE (INP_PRM_GET, PRM_SHAP_GET, PRM_LENG_GET and the shape record
// SHAPREC), the geometry library Y4CAD_GE (GM_ATAN2) and the font dialog;
// the unit text goes to the base system's UNITTOUNITSTR.
//
// One object answers them; tests put their own in place. By default the
// calls go to those libraries, except:
//   - the element reads leave the buffers as they are;
//   - the font dialog is not there: it answers 1 (nothing chosen).
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"
#include "y4cad_de/y4cad_de.h"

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
                            SHAPREC* shape);
  // Mode 1: the length in `second`; mode 5: the direction at the pick as
  // (dx, dy) in (first, second).
  virtual void prm_leng_get(double* first, double* second, int32_t mode, const SHAPREC* shape);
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
