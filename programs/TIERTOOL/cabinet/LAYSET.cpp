// Register and call of the older product's build: a layer-set is an entry
// of the drawing cabinet. Register asks for the entry's name and writes the
// marked layers straight into the entry's file; call lists the entries and
// copies marked layers of the chosen one into the open drawing.
#include <string>

#include "cabinet/layset_cabinet.h"
#include "gx_net.h"
#include "laydb.h"
#include "laydbcpy.h"
#include "laydlg.h"
#include "laysel.h"
#include "layset.h"
#include "qcore/text.h"
#include "tiertool.h"
#include "y4nubexd/y4nubexd.h"

using namespace tiertool;

namespace {

bool file_exists(const char* name) { return L_FSTAT(qor::PStr(std::string_view(name)).raw()); }

bool ends_list(int32_t func) { return func == 0 || func == 5 || func == 7 || func == 8; }

}  // namespace

namespace tiertool::cabinet {

void FILE_PROC(void) {
  char name[81] = {};
  if (!LAY_SAVE_INP(name)) return;
  if (!GXNET_LOCK_CHECK(name)) return;
  if (file_exists(name)) FILEDEL(qor::PStr(std::string_view(name)).raw());
  bool flg = false;
  GXNET_LOCK_ON(name, &flg);
  if (!flg) return;
  LAY_DB_COPY(kCopyRegister, "************", name);
  GXNET_LOCK_OFF(name, &flg);
}

void LOAD_PROC(const char* fname) { LAY_DB_COPY(kCopyCall, fname, "********"); }

}  // namespace tiertool::cabinet

extern "C" {

void LAY_SAVE_MAIN(void) {
  LAYSELDLGINIT("");
  int32_t layno = -1;
  if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
    UNDO_BLOCK_START(&cmcb);
    tiertool::cabinet::FILE_PROC();
    UNDO_BLOCK_END(&cmcb);
  }
  LAYSELDLGFINI();
}

void LAY_LOAD_MAIN(void) {
  tiertool::INIT();
  GXNET_LOCK_INIT();
  char user_name[21] = {};
  char name[81] = {};
  int32_t func = 0;
  bool opened = false;
  do {
    INP_LOAD_FNAME(user_name, name, &func);
    // The layer table lists the file's layers only when the file is there
    // and nobody else holds it: listing a missing file would make one.
    if (func != 0 || !file_exists(name)) continue;
    bool flg = false;
    GXNET_LOCK_ON(name, &flg);
    if (!flg) continue;
    opened = true;
    LAYSELDLGINIT2(name);
    int32_t layno = -1;
    if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
      UNDO_BLOCK_START(&cmcb);
      tiertool::cabinet::LOAD_PROC(name);
      UNDO_BLOCK_END(&cmcb);
    }
    LAYSELDLGFINI();
  } while (!ends_list(func));
  // The selection was never opened: end what INIT started.
  if (!opened) tiertool::FINISH(-1, true);
}

}  // extern "C"
