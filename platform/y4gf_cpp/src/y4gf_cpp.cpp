// The font dialog stand-in: fontconfig's families in a console list.
#include "y4gf_cpp/y4gf_cpp.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace y4gf {
namespace {

constexpr int32_t kWidth = 40;
constexpr int32_t kRowsMax = 20;

// Blanks fill the line to 40 columns so that a shorter name wipes out what the page before left
// there.
void row(CCB* ccb, int32_t line, const std::string& text) {
  std::string t = text.substr(0, qor::safe_cut(text, kWidth));
  t.resize(kWidth, ' ');
  CON_LOCATE(ccb, line, 0);
  DSP_STRING(ccb, kWidth, t.data());
}

}  // namespace

std::vector<std::string> font_faces() {
  std::set<std::string> faces;
  if (!FcInit()) return {};
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  // The empty pattern matches every font, and the object set limits the answer to family names.
  FcFontSet* set = FcFontList(nullptr, pat, os);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    // The family text belongs to the font set, so it is copied before the set is destroyed.
    const std::string utf8(reinterpret_cast<const char*>(family));
    const std::string cp932 = qor::utf8_to_cp932(utf8);
    // A name is kept only when it survives the way to code page 932 and back unchanged; the set
    // sorts the names and drops duplicates.
    if (!cp932.empty() && qor::cp932_to_utf8(cp932) == utf8) faces.insert(cp932);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return {faces.begin(), faces.end()};
}

bool choose_face(std::string* face) {
  const std::vector<std::string> faces = font_faces();
  if (faces.empty()) return false;
  const int32_t shown = std::min<int32_t>(int32_t(faces.size()), kRowsMax);
  CCB ccb{};
  // One line more than the faces shown, for the number prompt below them.
  CON_OPEN(&ccb, kWidth, shown + 1);
  qor::PStr title("フォント選択");
  DSP_TITLE(&ccb, title.raw());
  int32_t first = 0;
  auto show = [&] {
    for (int32_t i = 0; i < shown; ++i) {
      const int32_t n = first + i;
      char num[16];
      std::snprintf(num, sizeof num, "%3d ", n + 1);
      row(&ccb, i, n < int32_t(faces.size()) ? num + faces[size_t(n)] : std::string());
    }
    row(&ccb, shown, "番号[   ]");
  };
  show();
  bool chosen = false;
  for (;;) {
    int32_t v = 0;
    // 番号 fills columns 0 to 3 and the bracket column 4, so the three-digit field starts at 5.
    CON_LOCATE(&ccb, shown, 5);
    GET_INT(&ccb, &v, 3);
    const int32_t code = CON_RTN(&ccb);
    if (code == 0 && v >= 1 && v <= int32_t(faces.size())) {
      *face = faces[size_t(v - 1)];
      chosen = true;
      break;
    }
    if (code == 0) {
      ERROR_DISP(&ccb, 0);
    } else if (code == 10 || code == 11) {
      // The clamp keeps the last page full: with 45 faces and 20 shown, paging forward gives first
      // = 0, 20, 25, and paging back 5, 0.
      first = std::clamp(first + (code == 10 ? -shown : shown), 0,
                         std::max<int32_t>(0, int32_t(faces.size()) - shown));
      show();
    } else if (code == 5 || code == 7 || code == 8) {
      break;
    }
  }
  CON_CLOSE(&ccb);
  return chosen;
}

}  // namespace y4gf

extern "C" {

int32_t CALLGETFNT_CPP(int32_t, char* name1, char* name2) {
  // Emptied before the dialog runs, so a cancelled choice leaves empty texts.
  if (name1) name1[0] = 0;
  if (name2) name2[0] = 0;
  std::string face;
  if (!y4gf::choose_face(&face)) return 1;
  // At most 255 bytes, which leaves room for the terminator in a 256-byte buffer.
  face.resize(qor::safe_cut(face, 255));
  if (name1) std::memcpy(name1, face.c_str(), face.size() + 1);
  if (name2) std::memcpy(name2, face.c_str(), face.size() + 1);
  return 0;
}

}  // extern "C"
