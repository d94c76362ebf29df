// The file-kind filter of the file dialogs: one "|description|pattern"
// entry per listed kind (0 to 13), in the order the kinds were added.
#include <cstring>
#include <string>

#include "dlgmask/dlgmask.h"
#include "drwload/dlg_mask.h"
#include "qcore/text.h"

namespace {

constexpr size_t kMaxFilter = 80;

dlgmask::KindList kinds(13);

}  // namespace

extern "C" {

void CLEAR_MASK_KINDS(void) { kinds.clear(); }

void ADD_MASK_KIND(int32_t kind) { kinds.add(kind); }

void BUILD_MASK(char* filter81) {
  std::string text = kinds.filter();
  text.resize(qor::safe_cut(text, kMaxFilter));
  std::memcpy(filter81, text.c_str(), text.size() + 1);
}

}  // extern "C"
