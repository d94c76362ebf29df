// The editor's writing block with its undo steps, the leader element, and
// the coordinate-value texts of a survey point.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/survey.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// True from the first step until CLEAR_SET_HEAD or INIT_SET_HEAD. While it is false, undo and
// block end leave the database alone.
bool block_open = false;

// The set code of the sets this program writes; the programs that read
// them use the same value.
constexpr int16_t kSetCode = 2301;
// The table of the link records of coordinate texts: key kind 1, the
// point's entity id; the first element id names the set of the texts.
constexpr int32_t kCoordTable = 1;

// Has to run before the write it covers: the first call opens the database block, later calls only
// mark a break point inside the same block.
void step() {
  if (!block_open) {
    DB_BLOCK_START(DBCB);
    block_open = true;
  } else {
    DEF_BREAK_POINT(DBCB);
  }
}

// Bytes are appended as they lie in memory with no padding, so the order of the put calls is the
// layout of the record.
void put_i16(std::string& b, int16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); }
void put_i32(std::string& b, int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); }
void put_f64(std::string& b, double v) { b.append(reinterpret_cast<const char*>(&v), 8); }

int32_t write_polyline(const std::vector<std::pair<double, double>>& pts) {
  int32_t layer = 0, pen = 1;
  GET_NOW_LAYNO(&layer);
  GET_NOW_PENNO(&pen);
  std::string b;
  put_i16(b, 6);
  put_i16(b, static_cast<int16_t>(layer));
  put_i16(b, 0);
  // The element stores the number of a line attribute, not the pen itself, so ATT_LINE has to
  // supply that number first.
  put_i16(b, ATT_LINE(DBCB, static_cast<int16_t>(pen), 1, 0, 0, 0));
  put_i16(b, ATT_FACE(DBCB, static_cast<int16_t>(pen), 0));
  for (auto [x, y] : pts) {
    put_f64(b, x);
    put_f64(b, y);
  }
  return svtx::write_element(0, b);
}

// The text runs level: the baseline ends at x + length with the same y, and the angle is 0. Layer
// and pen come from the second pair of current settings, while frame and leader use the first.
int32_t write_text(double x, double y, double height, const std::string& text) {
  int32_t layer = 0, pen = 1, font = 0;
  GET_NOW_LAYNO2(&layer);
  GET_NOW_PENNO2(&pen);
  GET_SYMB_FONT(&font);
  const double length = GET_MOJI_LENG(IS_HANFONT(font), height, qor::PStr(text).raw());
  return DB_MOJI_APUT(DBCB, 0, static_cast<int16_t>(layer), 0, static_cast<int16_t>(pen),
                      static_cast<int16_t>(font), height, x, y, x + length, y, 0.0, qor::PStr(text).raw());
}

// safe_cut may stop short of n so as not to split a double-byte character; the blanks make up the
// difference and the result still fills n bytes.
std::string blank_padded(const std::string& s, size_t n) {
  std::string v = s.substr(0, qor::safe_cut(s, n));
  v.append(n - v.size(), ' ');
  return v;
}

}  // namespace

// An element that exists is overwritten in place. An id of 0, a negative one or one that is gone
// makes a new element at the end, so callers have to keep the returned id instead of the one they
// passed.
int32_t svtx::write_element(int32_t id, const std::string& bytes) {
  if (id > 0 && EXIST_PID(id)) {
    DB_SEEK(DBCB, id);
  } else {
    DB_EOF(DBCB);
    // The end position becomes the new element's id, so it is read before DB_PUT writes there.
    DB_RTN(DBCB, &id);
  }
  DB_PUT(DBCB, bytes.data(), static_cast<int16_t>(bytes.size()));
  CUT_SKP(DBCB);
  return id;
}

extern "C" {

// Only forgets the flag and ends nothing in the database; an open block is closed by
// CLEAR_SET_HEAD.
void INIT_SET_HEAD() { block_open = false; }

void DRAGOUT_STEP() { step(); }

void CLEAR_SET_HEAD() {
  if (block_open) DB_BLOCK_END(DBCB);
  block_open = false;
}

// The block stays open after the recovery, so the next step sets a break point in it and starts no
// new block.
void UNDO_DRAGOUT_DATA() {
  if (block_open) DB_STEP_RECOVER(DBCB);
}

void SHR_CHG_ADD(double value, bool coordinate, uint8_t* text80) {
  int32_t m1 = 0, digits = 0, m2 = 0, ad = 0, am = 0;
  JKN_GET(&m1, &digits, &m2, &ad, &am);
  FMPR(value, 7, digits, static_cast<uint8_t>(coordinate ? m1 : m2), text80);
}

// Fewer than two points write nothing, return -1 and leave old_id as it was. An old_id of -1 makes
// a new leader.
int32_t PUT_DRAGOUT_LINE(const DRAG_POINTS* points, int32_t old_id) {
  if (points->count < 2) return -1;
  int32_t layer = 0, pen = 1, arrow = 0;
  double size = 0;
  GET_NOW_LAYNO(&layer);
  GET_NOW_PENNO(&pen);
  GET_ARROW_TYPE(&arrow);
  GET_ARROW_SIZE(&size);
  std::string b;
  put_i16(b, 10);
  put_i16(b, static_cast<int16_t>(layer));
  put_i16(b, 0);
  put_i16(b, ATT_LINE(DBCB, static_cast<int16_t>(pen), 1, 0, 0, 0));
  put_i16(b, ATT_ARROW(DBCB, static_cast<int16_t>(arrow), 1, size));
  // The head is five 2-byte fields, 10 bytes, and each point adds 16, so two points give 42 bytes.
  // GET_HIKIDASHI_REC reads the same layout back.
  for (int i = 0; i < points->count && i < 3; ++i) {
    put_f64(b, points->xy[i][0]);
    put_f64(b, points->xy[i][1]);
  }
  return svtx::write_element(old_id, b);
}

// The set is written after its texts, frame and leader because it lists their ids, and the link
// record comes last because it holds the id of the set.
int32_t PUT_DRAGOUT_DATA2(int32_t output_mode, int32_t point_id, double height, const DRAG_POINTS* points,
                          double x, double y, double z, bool xy, bool zflag) {
  DRAGOUT_STEP();
  // The texts written before for this point go first.
  int32_t record = -1;
  SEK_LNKDB(DBCB, kCoordTable, 1, point_id, &record);
  LNK_REC link{};
  if (record > 0) {
    GET_LNKDB(DBCB, kCoordTable, record, &link);
    int32_t old_set = link.pid[0];
    PRM_ID_DEL(DBCB, &old_set);
  }

  std::vector<std::string> lines;
  auto value = [](double v, bool coordinate) {
    uint8_t t[81] = {};
    SHR_CHG_ADD(v, coordinate, t);
    svtx::STRIM(t);
    return std::string(qor::pstr_view(t));
  };
  std::vector<std::string> values;
  if (xy) {
    values.push_back(value(x, true));
    values.push_back(value(y, true));
  }
  if (zflag) values.push_back(value(z, false));
  size_t width = 0;
  for (const auto& v : values) width = std::max(width, v.size());
  // A running index, because z is values[2] after x and y but values[0] when it is shown alone.
  size_t i = 0;
  if (xy) {
    lines.push_back("Ｘ＝" + blank_padded(values[i++], width));
    lines.push_back("Ｙ＝" + blank_padded(values[i++], width));
  }
  if (zflag) lines.push_back("Ｚ＝" + blank_padded(values[i++], width));

  // The block hangs from the last leader point. A count of 0 still takes entry 0, and a count
  // above 3 stops at the third point.
  const int n = std::clamp<int>(points->count, 1, 3);
  const double xe = points->xy[n - 1][0], ye = points->xy[n - 1][1];
  int32_t font = 0;
  GET_SYMB_FONT(&font);
  double length = 0;
  for (const auto& l : lines)
    length = std::max(length, GET_MOJI_LENG(IS_HANFONT(font), height, qor::PStr(l).raw()));

  std::vector<int32_t> members;
  // With a height of 2.0 the texts start 0.8 right of the point, and the baselines lie 2.4, 4.8
  // and 7.2 below it.
  for (size_t k = 0; k < lines.size(); ++k)
    members.push_back(write_text(xe + 0.4 * height, ye - 1.2 * height * static_cast<double>(k + 1), height, lines[k]));
  // With a height of 2.0 and two lines the bottom edge lies 4.8 + 1.2 = 6.0 below the point. The
  // first corner is repeated to close the frame.
  if (output_mode == 1 && !lines.empty()) {
    const double left = xe, right = xe + 0.4 * height + length + 0.4 * height;
    const double top = ye, bottom = ye - 1.2 * height * static_cast<double>(lines.size()) - 0.6 * height;
    members.push_back(write_polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}));
  }
  const int32_t leader = PUT_DRAGOUT_LINE(points, -1);
  if (leader > 0) members.push_back(leader);

  // The head is 2 + 2 + 16 + 40 = 60 bytes, and each member id adds 4: three lines, a frame and a
  // leader give 80 bytes.
  std::string set;
  put_i16(set, 13);
  put_i16(set, kSetCode);
  set += blank_padded("座標値作図測点", 16);
  set += std::string(40, ' ');
  for (int32_t m : members) put_i32(set, m);
  const int32_t set_id = svtx::write_element(0, set);

  link.key_kind = 1;
  link.key_id = point_id;
  // A reused record still holds its earlier ids, so all eight places are cleared before the set is
  // entered.
  for (int k = 0; k < 8; ++k) link.pid[k] = -1;
  link.pid[0] = set_id;
  if (record > 0) PUT_LNKDB(DBCB, kCoordTable, record, &link);
  else ADD_LNKDB(DBCB, kCoordTable, &link, &record);
  return set_id;
}

}  // extern "C"
