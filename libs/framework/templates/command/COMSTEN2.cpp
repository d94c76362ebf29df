// Start and end of the command programs that also open the drawing
// skeleton; the skeleton is opened whatever the drawing open gave.
#include "framework/framework.h"
#include "framework/outside.h"

extern "C" {

void Vok_START() {
  COM_START();
  fw::outside::db_open_skl(DBCB);
}

void Vok_END() { COMSTEND_DONE(); }

}  // extern "C"
