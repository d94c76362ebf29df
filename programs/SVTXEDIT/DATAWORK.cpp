// Writing a placed word text back: the texts on their leader, the leader
// element and the links of the text.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/drawout.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The link table of the word texts.
constexpr int32_t kWordTable = 1;
// The set code of the sets "測量文字編集測点" this program writes.
constexpr int16_t kWordSetCode = 2302;


struct Text {
  int32_t id;
  int16_t layer = -1, vfno = 0, pen = -1, font = -1;
  double height = 0;
  std::string text;
  double length = 0;
};

// The texts of the pick list with their attributes as they are now (an
// element's own, else the drawing's text size and font), the length of the
// text line (side by side with gaps of 0.3, or the longest when stacked)
// and the greatest height.
std::vector<Text> measure(const PICK_LIST* picks, bool stacked, double* total, double* height) {
  std::vector<Text> texts;
  *total = 0;
  *height = 0;
  int32_t font_now = 0;
  double size_now = 0;
  GET_SYMB_FONT(&font_now);
  GET_SYMB_SIZE(&size_now);
  const int n = picks->count < 0 ? 0 : (picks->count > 10 ? 10 : picks->count);
  for (int i = 0; i < n; ++i) {
    const PICK_ENTRY& e = picks->entry[i];
    Text t;
    t.id = e.id < 0 ? -e.id : e.id;
    t.text = std::string(qor::pstr_view(e.text)).substr(0, 28);
    t.font = static_cast<int16_t>(font_now);
    t.height = size_now;
    const std::string old = svtx::element_bytes(t.id);
    if (old.size() >= 8 && (qor::ld_i16(old.data()) == 7 || qor::ld_i16(old.data()) == 8)) {
      t.layer = qor::ld_i16(old.data() + 2);
      t.vfno = qor::ld_i16(old.data() + 4);
      GET_ATT_SYMB(DBCB, qor::ld_i16(old.data() + 6), &t.pen, &t.font, &t.height);
    }
    t.length = GET_MOJI_LENG(IS_HANFONT(t.font), t.height, qor::PStr(t.text).raw());
    // Triangle texts stacked (output mode 2) take the longest line.
    if (stacked) *total = std::max(*total, t.length);
    else *total += t.length + (i > 0 ? 0.3 : 0.0);
    if (t.height > *height) *height = t.height;
    texts.push_back(t);
  }
  return texts;
}

}  // namespace

std::string svtx::element_bytes(int32_t id) {
  if (id <= 0) return {};
  DB_SEEK(DBCB, id);
  int32_t at = 0;
  if (DB_RTN(DBCB, &at) != 0) return {};
  int16_t rest = 0;
  DB_REST_RECORD(DBCB, &rest);
  std::string b(static_cast<size_t>(rest > 0 ? rest : 0), '\0');
  if (rest > 0) DB_GET(DBCB, b.data(), rest);
  return b;
}

void svtx::DRAG_INP_INIT(const PICK_LIST* picks, bool stacked, double* length, double* height) {
  measure(picks, stacked, length, height);
}

extern "C" {

bool EXIST_PID(int32_t id) {
  if (id == -1 || id == 0 || id == INT32_MIN) return false;
  DB_SEEK(DBCB, id < 0 ? -id : id);
  int32_t at = 0;
  return DB_RTN(DBCB, &at) == 0;
}

void GET_HIKIDASHI_REC(DRAG_POINTS* points, int32_t leader_id) {
  *points = DRAG_POINTS{};
  const std::string b = svtx::element_bytes(leader_id < 0 ? -leader_id : leader_id);
  // Kind, layer, view, line and arrow attribute, then the points.
  constexpr size_t kHead = 10, kPoint = 16;
  if (b.size() < kHead + kPoint || qor::ld_i16(b.data()) != 10) return;
  const size_t n = std::min<size_t>((b.size() - kHead) / kPoint, 3);
  for (size_t i = 0; i < n; ++i) {
    points->xy[i][0] = qor::ld_f64(b.data() + kHead + kPoint * i);
    points->xy[i][1] = qor::ld_f64(b.data() + kHead + kPoint * i + 8);
  }
  points->count = static_cast<int16_t>(n);
}

void CHK_SET_NAME(int32_t* set_class, const uint8_t* name) {
  const std::string_view n = qor::pstr_view(name);
  *set_class = 0;
  if (n.find("網図測点名称") != std::string_view::npos) *set_class = 1;
  else if (n.find("網図網名称") != std::string_view::npos) *set_class = 2;
  else if (n.find("属性作図画地籍図") != std::string_view::npos) *set_class = 3;
}

int32_t PUT_DRAGOUT_DATA(int32_t editor_kind, int32_t output_mode, int32_t key, int32_t link_kind,
                         int32_t record, int32_t leader_id, bool marker, bool rolling, bool point_mode0,
                         DRAG_POINTS points, const PICK_LIST* picks) {
  DRAGOUT_STEP();
  HIKIDASI_SET1_SET(&points, 1);

  // The texts with their attributes as they are now.
  const bool stacked = editor_kind == 2 && output_mode == 2;
  double total = 0, height = 0;
  std::vector<Text> texts = measure(picks, stacked, &total, &height);
  const int n = static_cast<int>(texts.size());
  int32_t leader_kind = 0, ten = point_mode0 ? 0 : 1;
  GET_DRAGOUT_MODE(&leader_kind);
  double x = 0, y = 0, angle = 0, hanare = 0;
  GET_HANARE(&hanare);
  const int16_t first_kind = n > 0 ? picks->entry[0].kind : 7;
  GET_DRAGOUT_STR_START_POINT(&points, leader_kind, total, height, ten, rolling ? 1 : 0, marker, first_kind, &x,
                              &y, &angle);
  const double x0 = x, y0 = y;
  for (size_t k = 0; k < texts.size(); ++k) {
    Text& t = texts[k];
    if (stacked) {
      // Each line 1.2 heights below the one before.
      const double down = 1.2 * height * static_cast<double>(k);
      x = x0 + down * std::sin(angle);
      y = y0 - down * std::cos(angle);
    }
    double rec[4];
    SYMB_COORD(&x, &y, t.length, angle, hanare, rec);
    const int32_t number = svtx::element_bytes(t.id).empty() ? 0 : t.id;
    t.id = DB_MOJI_APUT(DBCB, number, t.layer, t.vfno, t.pen, t.font, t.height, rec[0], rec[1], rec[2], rec[3],
                        angle, qor::PStr(t.text).raw());
  }

  // The leader.
  if (record == -9999) link_kind = 37;
  if (marker || points.count < 2) {
    if (leader_id > 0 && !svtx::element_bytes(leader_id).empty()) DEL_PRM_ID(DBCB, leader_id);
    leader_id = -1;
  } else {
    leader_id = PUT_DRAGOUT_LINE(&points, leader_id);
  }

  // The links.
  if (record == -9999) {
    std::string set = svtx::element_bytes(key);
    int32_t set_class = 0;
    if (set.size() >= 60) CHK_SET_NAME(&set_class, qor::PStr(set.substr(4, 16)).raw());
    if (set_class == 3 && set.size() >= 60 + 12) {
      qor::st_i32(set.data() + 60 + 8, leader_id);
      DB_SEEK(DBCB, key);
      DB_PUT(DBCB, set.data(), static_cast<int16_t>(set.size()));
      CUT_SKP(DBCB);
    }
    return leader_id;
  }
  LNK_REC link{};
  GET_LNKDB(DBCB, kWordTable, record, &link);
  if (RTN_LNKDB(DBCB) != 0) return leader_id;
  const int32_t first_text = texts.empty() ? -1 : texts[0].id;
  const int32_t picked = n > 0 ? (picks->entry[0].id < 0 ? -picks->entry[0].id : picks->entry[0].id) : -1;
  switch (link_kind) {
    case 1: {
      // The text's set "測量文字編集測点" (text, second text, leader,
      // other), made when it is missing.
      link.pid[0] = first_text;
      link.pid[1] = leader_id;
      int32_t set_id = link.pid[3];
      std::string set = svtx::element_bytes(set_id);
      if (set.size() < 60 || qor::ld_i16(set.data()) != 13) {
        set = std::string(60, ' ');
        qor::st_i16(set.data(), 13);
        qor::st_i16(set.data() + 2, kWordSetCode);
        const std::string name = "測量文字編集測点";
        std::memcpy(set.data() + 4, name.data(), std::min<size_t>(name.size(), 16));
        set_id = -1;
      }
      set.resize(60 + 16);
      qor::st_i32(set.data() + 60, first_text);
      if (texts.size() > 1) qor::st_i32(set.data() + 64, texts[1].id);
      else if (set_id == -1) qor::st_i32(set.data() + 64, -1);
      qor::st_i32(set.data() + 68, leader_id);
      if (set_id == -1) qor::st_i32(set.data() + 72, -1);
      link.pid[3] = svtx::write_element(set_id, set);
      break;
    }
    case 5:
      // Two texts (each with its leader field): the one moved gets it.
      if (picked == link.pid[2] || picked == -link.pid[2]) {
        link.pid[2] = first_text;
        link.pid[3] = leader_id;
      } else {
        link.pid[0] = first_text;
        link.pid[1] = leader_id;
      }
      break;
    case 35:
      // A triangle: its leader, and from the triangle editor its four texts.
      link.pid[4] = leader_id;
      if (editor_kind == 2)
        for (size_t k = 0; k < texts.size() && k < 4; ++k) link.pid[k] = texts[k].id;
      break;
    case 37: case 41: case 127:
      link.pid[1] = leader_id;
      break;
    default:
      return leader_id;
  }
  PUT_LNKDB(DBCB, kWordTable, record, &link);
  return leader_id;
}

}  // extern "C"
