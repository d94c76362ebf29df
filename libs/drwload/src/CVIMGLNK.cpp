// Repair of the raster links of a drawing just opened: the background image
// and the pasted images (kind 20, their path at byte 70 of the record).
#include "drwload/cvimglnk.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "drwload/filseldg.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::unique_ptr<RASTER_FIX_TABLE> g_table;

constexpr int kPastedMax = 325;  // bytes of a pasted image read after its kind
constexpr int kPastedPath = 70;  // its path, counting the kind

std::string cut_folder(const std::string& path) {  // up to and with the last "\"
  return path.substr(0, qor::name_start(path));
}
std::string cut_name(const std::string& path) { return path.substr(cut_folder(path).size()); }
// Whether the text ends in a "\" (a double-byte character's second byte is none).
bool ends_in_yen(const std::string& s) { return !s.empty() && qor::rfind_single(s, '\\') == s.size() - 1; }
std::string no_trailing_yen(std::string s) {
  if (ends_in_yen(s)) s.pop_back();
  return s;
}
bool exists(const std::string& path) {
  qor::PStr p(path);
  return L_FSTAT(p.raw());
}
void put(char* out, const std::string& s) { std::snprintf(out, 256, "%s", s.c_str()); }

// Resolves one stored link; `capacity` is the bytes its field holds with
// the zero. Answers whether the path changed and may be stored.
bool treat_link(bool background, const std::string& folder, std::string& path, int32_t& result,
                size_t capacity) {
  std::string kept = path;
  if (cut_folder(path).empty()) {
    path = folder + path;
    result = 0;
  }
  char buf[256];
  put(buf, path);
  bool changed = false;
  if (RESOLVE_LINK(background, folder.c_str(), buf, &changed)) result = 0;
  path = buf;
  if (!(changed || qor::upper_sjis(path) != qor::upper_sjis(kept))) return false;
  // A path longer than its field would be stored cut: refused.
  if (path.size() + 1 > capacity) {
    MESSAGE_CONFIRM("フォルダの階層が深すぎます");
    path = kept;
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

void RASTER_TABLE_ALLOC() {
  g_table = std::make_unique<RASTER_FIX_TABLE>();
  std::memset(g_table.get(), 0, sizeof(RASTER_FIX_TABLE));
}
void RASTER_TABLE_FREE() { g_table.reset(); }

bool IS_ABSOLUTE(const char* path) {
  std::string f = cut_folder(path);
  return (f.size() >= 3 && f.compare(1, 2, ":\\") == 0) || f.rfind("\\\\", 0) == 0;
}

void MAKE_ABSOLUTE(char* path, const char* folder) {
  std::string p = path, rel = cut_folder(p), name = p.substr(rel.size());
  if (rel.rfind(".\\", 0) == 0)
    rel.erase(0, 2);
  else if (rel.rfind("\\", 0) == 0)
    rel.erase(0, 1);
  int up = 0;
  while (rel.rfind("..\\", 0) == 0) {
    rel.erase(0, 3);
    ++up;
  }
  std::string base = no_trailing_yen(folder);
  for (int i = 0; i < up; ++i) {
    size_t cut = qor::rfind_single(base, '\\');
    base = cut == std::string::npos ? std::string() : base.substr(0, cut);
  }
  if (base.size() > 1) put(path, base + "\\" + rel + name);
}

bool MESSAGE_CONFIRM(const char* text) {
  int32_t len = static_cast<int32_t>(std::strlen(text));
  int32_t width = len < 16 ? 18 : (len + 1) / 2 * 2;
  CCB ccb{};
  CON_OPEN(&ccb, width, 2);
  CON_LOCATE(&ccb, 0, 0);
  CON_COLOR(&ccb, 6);
  DSP_STRING(&ccb, len, text);
  CON_LOCATE(&ccb, 1, 0);
  CON_COLOR(&ccb, 1);
  DSP_STRING(&ccb, 16, "確認してください");
  BUZZER(&ccb);
  int32_t code = 0;
  do {
    GET_FUNCTION(&ccb);
    code = CON_RTN(&ccb);
  } while (code != 5 && code != 7 && code != 8);
  CON_CLOSE(&ccb);
  return code == 5 || code == 8;
}

bool CHECK_IMAGE_FILE(const char* path) {
  std::string p = path;
  if (!exists(p)) return MESSAGE_CONFIRM("ファイルが存在しません"), false;
  std::string up = qor::upper_sjis(p);
  bool known = false;
  for (const char* ext : {".BMP", ".TIF", ".JPG", ".EMF"}) known = known || up.find(ext) != std::string::npos;
  if (!known) return MESSAGE_CONFIRM("サポート外のファイル種別です"), false;
  if (p.size() > 80) return MESSAGE_CONFIRM("フォルダの階層が深すぎます"), false;
  return true;
}

bool MISSING_RASTER_DIALOG(bool background, char* path, bool* remember) {
  std::string given = path;
  char folder[256], name[256];
  put(folder, no_trailing_yen(cut_folder(given)));
  put(name, cut_name(given));
  CCB ccb{};
  qor::PStr empty("");
  OCON_OPEN(&ccb, 6, 46, empty.raw());
  const char* colours[6] = {"666666666666666666666666666666666666666666",
                            "6666666666666666666666666666",
                            "1111111122222222222222222222222222222222222222",
                            "1111111122222222222222222222222222222222225555",
                            "4444444444444444444444444444444444444444444444",
                            "1111111111441111111111111111111111111111111111"};
  auto show = [&] {
    BUFFER(&ccb);
    for (auto c : colours) {
      qor::PStr l(c);
      DSP_CLR_SET(&ccb, l.raw());
    }
    DSP_CLR_STT(&ccb, 0);
    auto pad = [](std::string s, size_t n) {
      uint8_t b[256];
      qor::pstr_set(b, s);
      G_STRCUT(b, static_cast<int32_t>(n));
      s = std::string(qor::pstr_view(b));
      s.resize(n, ' ');
      return s;
    };
    qor::PStr f(folder);
    uint8_t shortened[256];
    CUTCABINETPATH(f.raw(), 34, shortened);
    std::string rule;
    for (int i = 0; i < 23; ++i) rule += "\xF0\xD7";
    std::string rows[6] = {"連結ラスターが見つかりません．", "正しいパスを設定して下さい．",
                           "連結ﾗｽﾀ>" + pad(name, 38),
                           // The browse button takes the last four columns.
                           "連結ﾊﾟｽ>" + pad(std::string(qor::pstr_view(shortened)), 34) + "\xF4\xC8\xF4\xC9",
                           rule,
                           std::string("確認：    ") + (*remember ? "\xF3\xA0" : "□") +
                               "以降、同一連結パスは同様に修正する"};
    DSP_MSG_INT(&ccb);
    for (auto& r : rows) {
      qor::PStr l(r);
      DSP_MSG_SET(&ccb, l.raw());
    }
    DSP_MSG_STT(&ccb, 0);
  };
  show();
  int16_t id = 0;
  GET_HITBOX_ID(&ccb, &id);
  HIT_ANY(&ccb, id, 3, 42, 1, 4, -1);
  HIT_ANY(&ccb, id, 5, 10, 1, 2, -2);
  HIT_BOX_AWAKE(&ccb, id);
  int32_t code = 0;
  for (;;) {
    BUZZER(&ccb);
    IFUN(&ccb, 5, 6, &code);
    if (code == -1) {
      if (SELECT_RASTER_FILE(background, folder, name)) show();
    } else if (code == -2) {
      *remember = !*remember;
      qor::PStr mark(*remember ? "\xF3\xA0" : "□");
      OMSG(&ccb, 5, 10, mark.raw());
    } else if (code == 5 || code == 8) {
      std::string chosen = std::string(folder) + "\\" + name;
      if (exists(chosen)) break;
      // Two lines, parted by a zero byte.
      qor::PStr q(std::string("指定されたﾊﾟｽにﾗｽﾀﾃﾞｰﾀが存在しません．") + '\0' + "無視して処理を続行しますか？");
      if (!ERRWND2(q.raw())) continue;
      if (chosen == given) code = 7;
      break;
    } else if (code == 7) {
      qor::PStr q("連結ﾊﾟｽを修正せずに処理を続行しますか？");
      if (ERRWND2(q.raw())) break;
    }
  }
  HIT_BOX_KILL(&ccb, id);
  OCON_CLOSE(&ccb);
  if (code == 7) return false;
  put(path, std::string(folder) + "\\" + name);
  return true;
}

bool RESOLVE_LINK(bool background, const char* folder, char* path, bool* changed) {
  *changed = false;
  bool remember = true;
  if (!IS_ABSOLUTE(path)) MAKE_ABSOLUTE(path, folder);
  if (exists(path)) return true;
  std::string up = qor::upper_sjis(path);
  put(path, up);
  std::string old_folder = no_trailing_yen(cut_folder(up)), name = cut_name(up);
  if (g_table) {
    for (int32_t i = 0; i < g_table->count; ++i) {
      const RASTER_FIX& e = g_table->entry[i];
      if (old_folder != e.old_folder) continue;
      std::string candidate = std::string(e.new_folder) + "\\" + name;
      if (exists(candidate)) {
        put(path, candidate);
        *changed = true;
        return true;
      }
    }
  }
  if (!MISSING_RASTER_DIALOG(background, path, &remember)) return false;
  *changed = true;
  if (remember && g_table && g_table->count < kRasterFixMax) {
    RASTER_FIX& e = g_table->entry[g_table->count++];
    std::snprintf(e.old_folder, sizeof e.old_folder, "%s", old_folder.c_str());
    std::string nf = no_trailing_yen(cut_folder(qor::upper_sjis(path)));
    std::snprintf(e.new_folder, sizeof e.new_folder, "%s", nf.c_str());
  }
  return true;
}

void REPAIR_RASTER_LINKS(uint8_t* dbcb, const char* folder_in, int32_t* result) {
  std::string folder = folder_in;
  if (!ends_in_yen(folder)) folder += '\\';
  *result = 9;
  char bg[258] = {};
  int32_t w = 0, h = 0;
  uint8_t mono = 0, r = 0, g = 0, b = 0;
  if (DB_BACKIMG_GET(dbcb, bg, &w, &h, &mono, &r, &g, &b) && bg[0]) {
    std::string path = bg;
    if (treat_link(true, folder, path, *result, 256)) DB_BACKIMG_PUT(dbcb, path.c_str(), w, h, mono, r, g, b);
  }
  int32_t count = DB_PASTIMG_COUNT_GET(dbcb);
  int32_t id = 0;
  DB_HEAD(dbcb);
  while (count > 0 && DB_RTN(dbcb, &id) == 0) {
    int16_t kind = 0;
    DB_GET(dbcb, &kind, 2);
    if (kind == 20 || kind == -20) {
      --count;
      int16_t length = 0;
      DB_REST_RECORD(dbcb, &length);
      if (length < 0 || length > kPastedMax) length = kPastedMax;  // past 32767 it reads negative
      uint8_t rec[2 + kPastedMax + 1] = {};
      std::memcpy(rec, &kind, 2);
      DB_GET(dbcb, rec + 2, length);
      int32_t field = length + 2 - kPastedPath;
      if (field > 0) {
        std::string path(reinterpret_cast<char*>(rec + kPastedPath), strnlen(reinterpret_cast<char*>(rec + kPastedPath), field));
        if (!path.empty() && treat_link(false, folder, path, *result, static_cast<size_t>(field))) {
          std::memset(rec + kPastedPath, 0, field);
          std::memcpy(rec + kPastedPath, path.data(), path.size());
          DB_SEEK(dbcb, id);
          DB_PUT(dbcb, rec, static_cast<int16_t>(length + 2));
        }
      }
    }
    DB_SKP(dbcb);
  }
}

}  // extern "C"
