// Module DB_MAIN: links a program's open drawing to the library's write
// support.
#include "y4appkit/drawlink.h"
#include "y4appkit/drawout.h"
#include "y4appkit/undo.h"

extern "C" {

void DB_LNK(void* dbcb) {
  STT_DB_UNDO(dbcb);
  // The attribute ids remembered belong to the drawing linked before.
  INIT_PAID();
  INIT_LAID();
  INIT_SYMB();
  INIT_MARK();
  INIT_ARW();
  INIT_FACE();
}

void DB_UNLNK(void* dbcb) { END_DB_UNDO(dbcb); }

}  // extern "C"
