// The file-type filter of the file dialogs: pairs of a shown name and a
// pattern, one per listed kind, in the order the kinds were added.
#include "dlg_mask.h"

#include <string>

#include "qcore/text.h"

namespace {

constexpr int kMaxKinds = 32;
constexpr int kLastKind = 11;

int kind_count = 0;
int kinds[kMaxKinds];

// The pair of a kind; kinds 0 and 11 have none.
const char* pair_of(int kind) {
  switch (kind) {
    case 1: return "|Tessara図面|*.0*";
    case 2: return "|DXF図面|*.DXF";
    case 3: return "|DWG図面|*.DWG";
    case 4: return "|TUF図面|*.TUF";
    case 5: return "|ﾋﾞｯﾄﾏｯﾌﾟ画像|*.BMP";
    case 6: return "|TIFF画像|*.TIF";
    case 7: return "|JPEG画像|*.JPG";
    case 8: return "|拡張ﾒﾀﾌｧｲﾙ|*.EMF";
    case 9: return "|ﾒﾀﾌｧｲﾙ|*.WMF";
    case 10: return "|LHA圧縮ﾌｧｲﾙ|*.LZH";
    default: return "";
  }
}

}  // namespace

extern "C" {

void DLGMASKCLEAR(void) { kind_count = 0; }

void DLGMASKADD(int32_t kind) {
  if (kind < 0 || kind > kLastKind || kind_count >= kMaxKinds) return;
  kinds[kind_count++] = int(kind);
}

void DLGMASKMAKE(uint8_t* mask80) {
  std::string text;
  bool written[kLastKind + 1] = {};
  for (int i = 0; i < kind_count; ++i) {
    if (written[kinds[i]]) continue;
    written[kinds[i]] = true;
    text += pair_of(kinds[i]);
  }
  if (text.empty()) text = "|すべて|*.*";
  if (text[0] == '|') text.erase(0, 1);
  qor::pstr_set(mask80, text, 80);
}

}  // extern "C"
