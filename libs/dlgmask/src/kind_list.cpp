// The file-kind list and its table of filter entries.
#include "dlgmask/dlgmask.h"

namespace dlgmask {

namespace {

// Highest kind that has a case in entry_of; filter() skips anything above it, so a new case needs
// this raised too.
constexpr int kTableLast = 12;

const char* entry_of(int kind) {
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
    case 11: return "|sfcﾌｧｲﾙ|*.sfc";
    case 12: return "|p21ﾌｧｲﾙ|*.p21";
    default: return "";
  }
}

}  // namespace

void KindList::add(int32_t kind) {
  // Repeats and kinds without an entry also use up slots, as only filter() drops them.
  if (kind < 0 || kind > last_ || count_ >= kMaxKinds) return;
  kinds_[count_++] = int(kind);
}

std::string KindList::filter() const {
  std::string text;
  bool written[kTableLast + 1] = {};
  for (int i = 0; i < count_; ++i) {
    const int kind = kinds_[i];
    // The range tests must come before written[kind], which has 13 flags: with last_ at 20, a
    // listed kind 15 is stopped by kTableLast.
    if (kind <= 0 || kind >= last_ || kind > kTableLast || written[kind]) continue;
    written[kind] = true;
    text += entry_of(kind);
  }
  return text;
}

}  // namespace dlgmask
