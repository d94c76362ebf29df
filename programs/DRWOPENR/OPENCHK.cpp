// The checks before a drawing is opened, the drawing locks and the system
// message box they answer through.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drwopenr.h"
#include "qcore/text.h"
#include "y4cad_et/y4cad_et.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"
#include "y4windca/y4windca.h"

namespace {

constexpr const char* kCannotOpen = "指定されたファイルは開けません。";
constexpr size_t kMaxPath = 80;      // bytes of a path the drawing keeps
constexpr size_t kLastDotPlace = 9;  // ".0" after at most 8 characters

qor::PStr pstr(const char* text) { return qor::PStr(text ? text : ""); }

// 1-based place of `sub` in `text` at a character start, 0 when none.
size_t place_of(const std::string& sub, const std::string& text) {
  return size_t(G_POS(pstr(sub.c_str()).raw(), pstr(text.c_str()).raw()));
}

// The lines of a text, cut at line feeds.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    out.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return out;
}

}  // namespace

extern "C" {

bool IS_SXF_FILE(const char* path) {
  uint8_t ext[256] = {};
  G_GET_FILEEXT(pstr(path).raw(), ext);
  std::string e = "." + std::string(qor::pstr_view(ext));
  qor::PStr up(e);
  G_UPPERCASE(up.raw());
  const std::string u = up.str();
  auto ends = [&](const char* tail) {
    return u.size() >= 4 && u.compare(u.size() - 4, 4, tail) == 0;
  };
  return ends(".SFC") || ends(".P21");
}

// The message box of the system: the buzzer, then the text with OK (5 or
// 8) and, for kind 1, Cancel (7 or 1) under the caption "確認". It stays
// until one of them is given.
bool CONFIRM_BOX(const char* text, int32_t kind) {
  std::string t(text ? text : "");
  t.resize(qor::safe_cut(t, 255));
  const std::vector<std::string> lines = lines_of(t);
  size_t width = 8;
  for (const auto& l : lines) width = std::max(width, l.size());
  if (width % 2) ++width;
  CCB ccb{};
  CON_OPEN(&ccb, int32_t(width), int32_t(lines.size()));
  DSP_TITLE(&ccb, pstr("確認").raw());
  for (size_t i = 0; i < lines.size(); ++i) {
    CON_LOCATE(&ccb, int32_t(i), 0);
    DSP_STRING(&ccb, int32_t(lines[i].size()), lines[i].data());
  }
  BUZZER(&ccb);
  bool ok = false;
  for (;;) {
    GET_FUNCTION(&ccb);
    const int32_t code = CON_RTN(&ccb);
    if (code == 5 || code == 8) {
      ok = true;
      break;
    }
    if (code == 7 || code == 1) {
      ok = kind == 0;  // a box with OK alone has nothing else to answer
      break;
    }
  }
  CON_CLOSE(&ccb);
  return ok;
}

bool WAIT_DRIVE_READY(const char* path) {
  for (;;) {
    if (L_DEVREADY(pstr(path).raw())) return true;
    if (CONFIRM_BOX("ドライブの準備ができていません", 1)) return false;
  }
}

bool CHECK_NOT_OPEN_ELSEWHERE(const char* path) {
  if (!path || !*path) return true;
  if (WAIT_DRIVE_READY(path) && CADZUMENLOCKING(pstr(path).raw()))
    return CONFIRM_BOX("この図面は既に開かれています 強制的に開きますか？", 1);
  return true;
}

void LOCK_DRAWING(const char* path, int32_t* result) {
  *result = 0;
  if (path && *path && WAIT_DRIVE_READY(path)) CADZUMENLOCK(pstr(path).raw());
}

void UNLOCK_DRAWING(const char* path, int32_t* result) {
  CADZUMENUNLOCK(pstr(path).raw());
  *result = 0;
}

bool CHECK_OPENABLE(const char* path, bool ask) {
  const std::string p(path ? path : "");
  const std::string name = drwopenr::file_name_of(p);
  std::string message;
  const size_t dot = place_of(".0", name);
  // A ".0" in a folder name does not make the file a drawing file.
  if (place_of(".0", p) == 0 || dot == 0) {
    message = kCannotOpen;
  } else if (dot > kLastDotPlace) {
    message = std::string(kCannotOpen) + "\nTessara図面ファイル名は半角8文字以内に設定してください。";
  } else if (p.size() > kMaxPath) {
    message = std::string(kCannotOpen) +
              "\nTessara図面登録フォルダの階層を半角60文字以内のフォルダに変更してください。";
  } else if (!L_DEVREADY(pstr(path).raw())) {
    message = "ドライブの準備ができていません。";
  } else if (!drwopenr::file_exists(p)) {
    message = "指定されたファイルは存在しません。";
  } else if (ask && !CHECK_NOT_OPEN_ELSEWHERE(path)) {
    return false;
  } else if (REP_WND_OPEN_STATUS() == 1) {
    message = "これ以上の図面は開けません。";
  } else if (DEV_USE_REST_UNIT(GET_WORK_DRIVE()) <= 0) {
    message = std::string("作業領域の空き容量が不足しています\nドライブ ") + GET_WORK_DRIVE() +
              ": の空き容量を確保してください。";
  }
  if (message.empty()) return true;
  CONFIRM_BOX(message.c_str(), 0);
  return false;
}

}  // extern "C"
