// The file-kind filter of the file dialogs: one "|description|pattern"
// entry per listed kind, in the order the kinds were added.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "routes.h"

namespace {

constexpr int kMaxKinds = 32;
constexpr int kLastKind = 13;
constexpr size_t kMaxFilter = 80;

int kind_count = 0;
int kinds[kMaxKinds];

// The entry of a kind; kinds 0 and 13 have none.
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

extern "C" {

void CLEAR_MASK_KINDS(void) { kind_count = 0; }

void ADD_MASK_KIND(int32_t kind) {
  if (kind < 0 || kind > kLastKind || kind_count >= kMaxKinds) return;
  kinds[kind_count++] = int(kind);
}

void BUILD_MASK(char* filter81) {
  std::string text;
  bool used[kLastKind + 1] = {};
  for (int i = 0; i < kind_count; ++i) {
    const char* entry = entry_of(kinds[i]);
    if (used[kinds[i]] || !*entry) continue;
    used[kinds[i]] = true;
    text += entry;
  }
  text.resize(qor::safe_cut(text, kMaxFilter));
  std::memcpy(filter81, text.c_str(), text.size() + 1);
}

}  // extern "C"
