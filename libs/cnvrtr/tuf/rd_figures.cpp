// TUF reader: the simple figure records, one element each, and the
// registration of every figure handler.
#include <cstring>
#include <string>
#include <string_view>

#include "core/elemwrite.h"
#include "tuf/reader.h"
#include "tuf/rd_records.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

// ------------------------------------------------------------ shared pieces

RD_HEAD data_head(int16_t kind) {
  DataHead& h = state().DATAHEAD;
  h.p_knd = kind;
  return RD_HEAD{kind, h.cur_sou, h.zuban};
}

namespace {
// Appended parts are sent in pieces well inside DB_PUT's 16-bit count.
constexpr size_t kPiece = 16000;
}  // namespace

void ElementOut::begin(const void* fixed, int16_t len) {
  close();
  DB_EOF(dbcb_);
  put_element_data(dbcb_, fixed, len);
  open_ = true;
}

void ElementOut::add(const void* part, int16_t len) {
  if (!open_) return;
  const auto* p = static_cast<const uint8_t*>(part);
  pending_.insert(pending_.end(), p, p + len);
  if (pending_.size() >= kPiece) flush();
}

void ElementOut::flush() {
  if (!pending_.empty()) put_element_data(dbcb_, pending_.data(), static_cast<int16_t>(pending_.size()));
  pending_.clear();
}

void ElementOut::close() {
  if (!open_) return;
  flush();
  close_element(dbcb_);
  open_ = false;
}

bool more(std::string& st) {
  trim(st);
  return !st.empty();
}

bool reals(std::string& st, double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!LONGREAL_VALUE_RTN(st, v[i])) return false;
  return true;
}

bool contains(std::string_view st, std::string_view key) { return st.find(key) != std::string_view::npos; }

int32_t next_element_number(uint8_t* dbcb) {
  DB_EOF(dbcb);
  int32_t number = 0;
  DB_RTN(dbcb, &number);
  return number;
}

namespace {

// A record of one attribute number and N reals.
template <int N>
void simple(uint8_t* dbcb, std::string& st, std::string_view key, int16_t kind,
            bool (*att)(uint8_t*, int16_t&)) {
  STRING_KEY_DEL(st, key);
  if (!more(st)) return;
  double v[N];
  int16_t id = 0;
  if (!reals(st, v, N)) return;
  RD_SIMPLE<N> rec{};
  rec.h = data_head(kind);
  if (!att(dbcb, id)) return;
  rec.id = id;
  std::memcpy(rec.v, v, sizeof v);
  put_element(dbcb, rec);
}

bool line_att(uint8_t* dbcb, int16_t& id) { return LINE_ATT_SET(dbcb, false, id); }
bool special_line_att(uint8_t* dbcb, int16_t& id) { return LINE_ATT_SET(dbcb, true, id); }

void POINT_KEIJO(uint8_t* dbcb, std::string& st) { simple<2>(dbcb, st, "DOWN", 1, POINT_ATT_SET); }
void LINE_KEIJO(uint8_t* dbcb, std::string& st) { simple<4>(dbcb, st, "LINE", 2, special_line_att); }
void ARC_KEIJO(uint8_t* dbcb, std::string& st) { simple<6>(dbcb, st, "ARC", 3, line_att); }
void CIRC_KEIJO(uint8_t* dbcb, std::string& st) { simple<3>(dbcb, st, "CIR", 4, line_att); }
void MARK_KEIJO(uint8_t* dbcb, std::string& st) { simple<2>(dbcb, st, "MARK", 9, MARK_ATT_SET); }
void CLOTH_KEIJO(uint8_t* dbcb, std::string& st) { simple<13>(dbcb, st, "CLOTH", 18, line_att); }

template <int N>
void dimension(uint8_t* dbcb, std::string& st, std::string_view key, int16_t kind) {
  STRING_KEY_DEL(st, key);
  if (!more(st)) return;
  double v[N];
  int16_t line_id = 0, arrow_id = 0;
  if (!reals(st, v, N)) return;
  RD_DIM<N> rec{};
  rec.h = data_head(kind);
  if (!LINE_ATT_SET(dbcb, false, line_id) || !ARROW_ATT_SET(dbcb, arrow_id)) return;
  rec.line_id = line_id;
  rec.arrow_id = arrow_id;
  std::memcpy(rec.v, v, sizeof v);
  put_element(dbcb, rec);
}

void SUNPO_KEIJO(uint8_t* dbcb, std::string& st) { dimension<4>(dbcb, st, "SUNPO", 11); }
void ASUNPO_KEIJO(uint8_t* dbcb, std::string& st) { dimension<6>(dbcb, st, "ASUNPO", 12); }

void MOJI_KEIJO(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, "MOJI");
  if (!more(st)) return;
  RD_MOJI rec{};
  double v[4];
  std::string text;
  if (!reals(st, v, 4) || !STRING_RTN(st, text)) return;
  rec.h = data_head(7);
  int16_t id = 0;
  if (!SYMB_ATT_SET(dbcb, 7, id)) return;
  rec.id = id;
  rec.sx = v[0];
  rec.sy = v[1];
  rec.ex = v[2];
  rec.ey = v[3];
  rec.ang = state().MOJI_ANG;
  rec.len = static_cast<int16_t>(text.size());
  ElementOut out(dbcb);
  out.begin(&rec, sizeof rec);
  if (!text.empty()) out.add(text.data(), rec.len);
}

void CMOJI_KEIJO(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, "CMOJI");
  if (!more(st)) return;
  RD_CMOJI rec{};
  double v[2];
  std::string text;
  if (!reals(st, v, 2) || !STRING_RTN(st, text)) return;
  rec.h = data_head(8);
  int16_t id = 0;
  if (!SYMB_ATT_SET(dbcb, 8, id)) return;
  rec.id = id;
  rec.x = v[0];
  rec.y = v[1];
  rec.ang = state().CMOJI_ANG;
  rec.len = static_cast<int16_t>(text.size());
  ElementOut out(dbcb);
  out.begin(&rec, sizeof rec);
  if (!text.empty()) out.add(text.data(), rec.len);
}

void HIKI_KEIJO(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, "HIKI");
  if (!more(st)) return;
  // Every pair of the line must read: a vertex that is not a number drops
  // the leader rather than putting it at a made-up place.
  std::vector<RD_XY> pts;
  do {
    double x = 0, y = 0;
    if (!LONGREAL_VALUE_RTN(st, x) || !LONGREAL_VALUE_RTN(st, y)) return;
    pts.push_back(RD_XY{x, y});
  } while (more(st));
  int16_t line_id = 0, arrow_id = 0;
  RD_HEAD2 head{};
  head.h = data_head(10);
  if (!LINE_ATT_SET(dbcb, false, line_id) || !ARROW_ATT_SET(dbcb, arrow_id)) return;
  head.id1 = line_id;
  head.id2 = arrow_id;
  ElementOut out(dbcb);
  out.begin(&head, sizeof head);
  for (const RD_XY& p : pts) out.add(p);
}

void SYMB_KEIJO(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, "SYMB");
  if (!more(st)) return;
  int32_t number = 0;
  double v[2];
  if (!INT_VALUE_RTN(st, number) || !reals(st, v, 2)) return;
  RD_SYMB rec{};
  rec.h = data_head(19);
  int16_t id = 0;
  if (!SYMB_ATT_SET(dbcb, 19, id)) return;
  rec.id = id;
  rec.number = static_cast<int16_t>(number);
  rec.x = v[0];
  rec.y = v[1];
  rec.ang = state().SYMB_ANG;
  if (ENHCHECKSYMBLSYMNO(true, rec.number))
    put_element(dbcb, rec);
  else
    ENHEXCHANGESYMBLSYMSETREAD(dbcb, rec.number, rec);
}

}  // namespace

void register_figure_handlers(Table& t) {
  t.set(K_DOWN, POINT_KEIJO);
  t.set(K_LINE, LINE_KEIJO);
  t.set(K_ARC, ARC_KEIJO);
  t.set(K_CIR, CIRC_KEIJO);
  t.set(K_POLYS, POLY_KEIJO);
  t.set(K_MOJI, MOJI_KEIJO);
  t.set(K_CMOJI, CMOJI_KEIJO);
  t.set(K_MARK, MARK_KEIJO);
  t.set(K_HIKI, HIKI_KEIJO);
  t.set(K_SUNPO, SUNPO_KEIJO);
  t.set(K_ASUNPO, ASUNPO_KEIJO);
  t.set(K_CONTAS, CONTA_KEIJO);
  t.set(K_CLOTH, CLOTH_KEIJO);
  t.set(K_SYMB, SYMB_KEIJO);
  t.set(K_FILLS, FILL_KEIJO);
  t.set(K_PCIR, PCIRCLE_KEIJO);
  t.set(K_BIMG, BACKIMG_KEIJO);
  t.set(K_PIMG, PASTIMG_KEIJO);
  t.set(K_SETS, SET_KEIJO);
  t.set(K_BPOINT, HOJOTEN_KEIJO);
  t.set(K_BPOLYS, HOJOSEN_KEIJO);
  t.set(K_CONTAH, CONTA_HVAL);
}

void figures_run_begin(uint8_t*) {
  sets_run_begin();
  symbols_run_begin();
}

void figures_run_end(uint8_t* dbcb) { sets_run_end(dbcb); }

}  // namespace cnvrtr::tufin
