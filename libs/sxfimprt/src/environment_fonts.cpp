/*
 * Keeps a map from face name in code page 932 to whether its pitch is variable. of_machine enters
 * a fixed set of standard faces first, then those that fontconfig reports.
 */
#include <sxfimprt/environment_fonts.h>

#include <qcore/text.h>

#include <fontconfig/fontconfig.h>

namespace sxfimprt {

// An existing entry stays as it is, so the standard faces keep their pitch whatever fontconfig
// says later.
void EnvironmentFonts::add(std::string_view face, bool variable_pitch) {
  faces_.emplace(std::string(face), variable_pitch);
}

bool EnvironmentFonts::find(std::string_view face, bool& variable_pitch) const {
  auto it = faces_.find(face);
  if (it == faces_.end()) return false;
  variable_pitch = it->second;
  return true;
}

EnvironmentFonts EnvironmentFonts::of_machine() {
  EnvironmentFonts fonts;
  // The faces every drawing names; the drawing system draws them with the
  // installed Gothic and Mincho faces, so they are there wherever it runs.
  static const std::pair<const char*, bool> kStandard[] = {
      {"ＭＳ ゴシック", false}, {"ＭＳ 明朝", false},   {"ＭＳ Ｐゴシック", true},
      {"ＭＳ Ｐ明朝", true},    {"@ＭＳ ゴシック", false}, {"@ＭＳ 明朝", false},
      {"@ＭＳ Ｐゴシック", true}, {"@ＭＳ Ｐ明朝", true},
  };
  for (const auto& [face, variable] : kStandard) fonts.add(face, variable);

  // Without fontconfig the standard faces still serve.
  if (!FcInit()) return fonts;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
  FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      // This value remains when a font states no spacing, so such a font counts as variable pitch.
      int spacing = FC_PROPORTIONAL;
      FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
      const bool variable = spacing != FC_MONO && spacing != FC_CHARCELL && spacing != FC_DUAL;
      FcChar8* family = nullptr;
      // A font can have several family names; each one is added, except those that cannot be
      // converted to code page 932.
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        std::string face;
        if (family && qor::utf8_to_cp932(reinterpret_cast<const char*>(family), face) && !face.empty())
          fonts.add(face, variable);
      }
    }
    FcFontSetDestroy(set);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return fonts;
}

}  // namespace sxfimprt
