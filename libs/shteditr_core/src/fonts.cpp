// The fonts a cell or text may name: the installed scalable families of
// the machine (fontconfig) and the standard Japanese faces the documents
// name, which the drawing stack draws through Y4STRCAL's face resolution.
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4strcal/y4strcal.h"

namespace shted {

namespace {

// The faces the sheet documents name (the default face first); listed
// when Y4STRCAL finds a face to draw them with.
const char* const kStandardFaces[] = {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"};

bool drawable(const char* face) {
  uint8_t name[256];
  qor::pstr_set(name, face, 255);
  char file[512], family[256];
  int32_t index = 0;
  return STRCAL_FACE_RESOLVE(name, file, sizeof file, family, sizeof family, &index) == 0;
}

}  // namespace

void EnumFontNames(bool sjis_only, std::vector<std::string>& list) {
  list.clear();
  for (const char* f : kStandardFaces)
    if (drawable(f)) list.emplace_back(f);
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern) FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_LANG, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      // TrueType and OpenType outlines only.
      FcChar8* format = nullptr;
      if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format) continue;
      const std::string fmt = reinterpret_cast<const char*>(format);
      if (fmt != "TrueType" && fmt != "CFF") continue;
      if (sjis_only) {
        FcLangSet* langs = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || !langs ||
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangDifferentLang)
          continue;
      }
      FcChar8* family = nullptr;
      for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        std::string face;
        // A name of more than 32 bytes does not fit the attribute's field.
        if (family && qor::utf8_to_cp932(reinterpret_cast<const char*>(family), face) && !face.empty() &&
            face.size() <= 32)
          list.push_back(face);
      }
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
  }
  // Sorted without regard to ASCII case, each name once.
  std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    return qor::upper_sjis(a) < qor::upper_sjis(b);
  });
  list.erase(std::unique(list.begin(), list.end(),
                         [](const std::string& a, const std::string& b) { return qor::iequal_sjis(a, b); }),
             list.end());
}

}  // namespace shted
