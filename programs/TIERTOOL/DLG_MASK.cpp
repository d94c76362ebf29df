// The file-type filter of the file dialogs: pairs of a shown name and a
// pattern, one per listed kind (0 to 11), in the order the kinds were
// added.
#include "dlg_mask.h"

#include <string>

#include "dlgmask/dlgmask.h"
#include "qcore/text.h"

namespace {

dlgmask::KindList kinds(11);

}  // namespace

extern "C" {

void DLGMASKCLEAR(void) { kinds.clear(); }

void DLGMASKADD(int32_t kind) { kinds.add(kind); }

void DLGMASKMAKE(uint8_t* mask80) {
  std::string text = kinds.filter();
  if (text.empty()) text = "|すべて|*.*";
  if (text[0] == '|') text.erase(0, 1);
  qor::pstr_set(mask80, text, 80);
}

}  // extern "C"
