// Font names to faces through fontconfig, glyph advances through freetype.
// Two faces serve every name: the Gothic face (the standard face, Gothic
// names and unknown names) and the Mincho face.
#include "faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "qcore/text.h"

namespace y4strcal {

namespace {

std::mutex g_mutex;

std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The family a name is drawn with. The comparison is made on UTF-8 so that
// it does not depend on how this file is compiled.
const char* family_for(std::string_view name_cp932) {
  if (!name_cp932.empty() && name_cp932[0] == '@') name_cp932.remove_prefix(1);
  std::string u = lower_ascii(qor::cp932_to_utf8(name_cp932));
  static const char* const kMincho[] = {reinterpret_cast<const char*>(u8"明朝"), "mincho", "minchou", "serif"};
  for (const char* m : kMincho)
    if (u.find(m) != std::string::npos) return "IPAMincho";
  return "IPAGothic";
}

Face find_face(const char* family) {
  Face f;
  f.family = family;
  if (!FcInit()) return f;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pat) return f;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  if (m) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file) {
      f.file = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(m, FC_INDEX, 0, &index) == FcResultMatch) f.index = index;
    }
    FcChar8* fam = nullptr;
    if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam) f.family = reinterpret_cast<const char*>(fam);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  return f;
}

struct FtFace {
  FT_Face face = nullptr;
  FT_Long upem = 0;
};

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

FtFace* ft_face(const Face& f) {
  static std::map<std::string, std::unique_ptr<FtFace>> faces;
  auto it = faces.find(f.file);
  if (it != faces.end()) return it->second.get();
  auto ff = std::make_unique<FtFace>();
  if (library() && FT_New_Face(library(), f.file.c_str(), f.index, &ff->face) == 0) ff->upem = ff->face->units_per_EM;
  else ff->face = nullptr;
  return faces.emplace(f.file, std::move(ff)).first->second.get();
}

// The first code point of a UTF-8 text.
uint32_t first_code_point(std::string_view u) {
  if (u.empty()) return 0;
  auto b = [&](size_t i) { return uint32_t(uint8_t(u[i])); };
  uint32_t c = b(0);
  if (c < 0x80) return c;
  if ((c >> 5) == 0x6 && u.size() >= 2) return ((c & 0x1F) << 6) | (b(1) & 0x3F);
  if ((c >> 4) == 0xE && u.size() >= 3) return ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if ((c >> 3) == 0x1E && u.size() >= 4)
    return ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return 0;
}

}  // namespace

const Face& resolve_face(std::string_view font_name_cp932) {
  // Lengths are measured character by character, each resolving its font's
  // name: the face of a name once resolved is kept by that name.
  static std::map<std::string, const Face*, std::less<>> by_name;
  static std::map<std::string, Face> by_family;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto known = by_name.find(font_name_cp932);
    if (known != by_name.end()) return *known->second;
  }
  const char* family = family_for(font_name_cp932);
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = by_family.find(family);
  if (it == by_family.end()) it = by_family.emplace(family, find_face(family)).first;
  by_name.emplace(std::string(font_name_cp932), &it->second);
  return it->second;
}

namespace {

double measured_advance(const Face& face, std::string_view ch) {
  std::string u;
  if (!qor::cp932_to_utf8(ch, u)) return -1;
  uint32_t cp = first_code_point(u);
  if (cp == 0) return -1;
  std::lock_guard<std::mutex> lock(g_mutex);
  FtFace* f = ft_face(face);
  if (!f || !f->face || f->upem <= 0) return -1;
  FT_UInt g = FT_Get_Char_Index(f->face, cp);
  if (g == 0) return -1;
  FT_Fixed adv = 0;
  if (FT_Get_Advance(f->face, g, FT_LOAD_NO_SCALE, &adv) != 0) return -1;
  return double(adv) / double(f->upem);
}

}  // namespace

double advance_em(const Face& face, std::string_view ch) {
  if (face.file.empty() || ch.empty()) return -1;
  // The advances of characters of one or two bytes are kept by face and
  // character: each is measured once.
  if (ch.size() > 2) return measured_advance(face, ch);
  static std::map<std::string, std::map<uint16_t, double>, std::less<>> known;  // by face file
  const uint16_t code = uint16_t(uint8_t(ch[0]) | (ch.size() > 1 ? uint8_t(ch[1]) << 8 : 0));
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto of_face = known.find(face.file);
    if (of_face != known.end()) {
      auto it = of_face->second.find(code);
      if (it != of_face->second.end()) return it->second;
    }
  }
  const double em = measured_advance(face, ch);
  std::lock_guard<std::mutex> lock(g_mutex);
  known[face.file].emplace(code, em);
  return em;
}

}  // namespace y4strcal
