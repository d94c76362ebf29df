// The installed-font search: fontconfig's families stand for the system's
// enumerated fonts. Each family name (in code page 932) gives a 188-byte
// record: the 60-byte logical font (face name at 28, pitch and family at
// 27: 2 variable pitch, 1 fixed pitch), the full name at 60. Families that
// cover Japanese are also listed as their vertical form, "@" before the
// name, as the system lists them.
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <string>
#include <vector>

#include "prntools/prntools.h"
#include "qcore/text.h"

namespace {

constexpr int kRecord = 188;
TqdObjList* g_cache = nullptr;

void put_text(uint8_t* at, size_t capacity, const std::string& s) {
  size_t n = qor::safe_cut(s, capacity - 1);
  std::memcpy(at, s.data(), n);
}

// Every enumerated record, handed to `take` until it answers true.
template <class F>
void enumerate(F take) {
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_SPACING, FC_LANG, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  bool done = false;
  for (int i = 0; set && i < set->nfont && !done; ++i) {
    FcPattern* f = set->fonts[i];
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(f, FC_SPACING, 0, &spacing);
    FcChar8* full = nullptr;
    FcPatternGetString(f, FC_FULLNAME, 0, &full);
    FcLangSet* langs = nullptr;
    bool japanese = FcPatternGetLangSet(f, FC_LANG, 0, &langs) == FcResultMatch &&
                    FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
    std::string full932;
    if (full) qor::utf8_to_cp932(reinterpret_cast<const char*>(full), full932);
    FcChar8* family = nullptr;
    for (int k = 0; !done && FcPatternGetString(f, FC_FAMILY, k, &family) == FcResultMatch; ++k) {
      std::string face;
      if (!qor::utf8_to_cp932(reinterpret_cast<const char*>(family), face) || face.empty()) continue;
      for (int vertical = 0; vertical <= (japanese ? 1 : 0) && !done; ++vertical) {
        uint8_t rec[kRecord] = {};
        rec[23] = 1;
        rec[27] = spacing == FC_PROPORTIONAL ? 2 : 1;
        std::string name = vertical ? "@" + face : face;
        put_text(rec + 28, 32, name);
        put_text(rec + 60, 64, vertical ? "@" + full932 : full932);
        done = take(rec);
      }
    }
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
}

bool matches(const uint8_t* rec, const char* name) {
  return std::strncmp(reinterpret_cast<const char*>(rec + 28), name, 32) == 0 ||
         std::strncmp(reinterpret_cast<const char*>(rec + 60), name, 64) == 0;
}

void found(const uint8_t* rec, uint8_t* logfont) {
  if (logfont == nullptr) return;
  std::memcpy(logfont, rec, 60);
  logfont[23] = 1;
}

}  // namespace

extern "C" {

int32_t TqdFont_CacheOpen(void) {
  if (g_cache == nullptr) g_cache = ObjList_Create(1024, 18800);
  return g_cache != nullptr ? 0 : -1;
}

int32_t TqdFont_CacheClose(void) {
  if (g_cache != nullptr) ObjList_Destroy(g_cache);
  g_cache = nullptr;
  return 0;
}

int32_t TqdFont_Find(const char* name, uint8_t* logfont) {
  if (name == nullptr) return -9398;
  if (*name == '\0') return -9399;
  if (g_cache != nullptr) {
    if (ObjList_Count(g_cache) == 0)
      enumerate([](const uint8_t* rec) {
        ObjList_Append(g_cache, rec, kRecord);
        return false;
      });
    uint8_t rec[kRecord];
    for (int32_t i = 1; i <= ObjList_Count(g_cache); ++i) {
      if (ObjList_Get(g_cache, i, rec, nullptr) != 0) continue;
      if (matches(rec, name)) {
        found(rec, logfont);
        return 0;
      }
    }
    return -9320;
  }
  bool hit = false;
  enumerate([&](const uint8_t* rec) {
    if (!matches(rec, name)) return false;
    found(rec, logfont);
    hit = true;
    return true;
  });
  return hit ? 0 : -9320;
}

}
