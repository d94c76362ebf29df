// The element records the TUF reader's figure handlers write, as the
// drawing stores them: the 6-byte head (kind, layer, view field), the
// attribute numbers, then the geometry (8-byte reals unless stated).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "qcore/record.h"

namespace cnvrtr::tufin {

struct QOR_PACKED RD_HEAD {
  int16_t kind;
  int16_t layer;
  int16_t zuban;
};
QOR_RECORD(RD_HEAD, 6);

// An element with one attribute number and n reals: point (1, 2 reals),
// line (2, 4), arc (3, 6), circle (4, 3), mark (9, 2), clothoid (18, 13).
template <int N>
struct QOR_PACKED RD_SIMPLE {
  RD_HEAD h;
  int16_t id;
  double v[N];
};
QOR_RECORD(RD_SIMPLE<2>, 24);
QOR_RECORD(RD_SIMPLE<4>, 40);
QOR_RECORD(RD_SIMPLE<6>, 56);
QOR_RECORD(RD_SIMPLE<3>, 32);
QOR_RECORD(RD_SIMPLE<13>, 112);

// Dimension lines (11: 4 reals, 12: 6 reals): line and arrow numbers.
template <int N>
struct QOR_PACKED RD_DIM {
  RD_HEAD h;
  int16_t line_id;
  int16_t arrow_id;
  double v[N];
};
QOR_RECORD(RD_DIM<4>, 42);
QOR_RECORD(RD_DIM<6>, 58);

// String (7): start, end, direction, text length; the text bytes follow.
struct QOR_PACKED RD_MOJI {
  RD_HEAD h;
  int16_t id;
  double sx, sy, ex, ey, ang;
  int16_t len;
};
QOR_RECORD(RD_MOJI, 50);

// Centred string (8).
struct QOR_PACKED RD_CMOJI {
  RD_HEAD h;
  int16_t id;
  double x, y, ang;
  int16_t len;
};
QOR_RECORD(RD_CMOJI, 34);

// User symbol (19).
struct QOR_PACKED RD_SYMB {
  RD_HEAD h;
  int16_t id;
  int16_t number;
  double x, y, ang;
};
QOR_RECORD(RD_SYMB, 34);

// Heads of the elements with appended parts: polyline (6) and fill (16)
// with line and face/fill numbers, leader (10) with line and arrow
// numbers, contour (17) with its line number.
struct QOR_PACKED RD_HEAD2 {
  RD_HEAD h;
  int16_t id1;
  int16_t id2;
};
QOR_RECORD(RD_HEAD2, 10);

struct QOR_PACKED RD_HEAD1 {
  RD_HEAD h;
  int16_t id;
};
QOR_RECORD(RD_HEAD1, 8);

struct QOR_PACKED RD_XY {
  double x, y;
};
QOR_RECORD(RD_XY, 16);

struct QOR_PACKED RD_CONTA_PT {
  double x, y, r;
  float p1, p2;
};
QOR_RECORD(RD_CONTA_PT, 32);

// A fill boundary: 2 line, 3 arc through a middle point, 4 circle.
struct QOR_PACKED RD_BOUNDARY {
  int16_t kind;
  double v[6];
};
QOR_RECORD(RD_BOUNDARY, 50);

// Set (13): its members' element numbers follow, 4 bytes each.
struct QOR_PACKED RD_SET {
  int16_t kind;
  int16_t set_kind;
  char name[16];
  char msg[40];
};
QOR_RECORD(RD_SET, 60);

// Pasted image (20).
struct QOR_PACKED RD_PIMG {
  RD_HEAD h;
  int16_t att;
  int32_t dx, dy;
  int16_t clip_kind;
  int32_t x0, y0, w, h_;
  double clip_ang;
  uint8_t mono, r, g, b;
  double sclh, sclw, ang;
  char path[256];
  uint8_t spare;
};
QOR_RECORD(RD_PIMG, 327);
QOR_OFFSET(RD_PIMG, clip_ang, 34);
QOR_OFFSET(RD_PIMG, path, 70);

// The head of a figure on the current layer and view field.
RD_HEAD data_head(int16_t kind);

// One element written at the end of the drawing: its fixed part, then
// appended parts, gathered and sent in pieces; close() ends it. An element
// that was never begun closes to nothing.
class ElementOut {
 public:
  explicit ElementOut(uint8_t* dbcb) : dbcb_(dbcb) {}
  ~ElementOut() { close(); }
  ElementOut(const ElementOut&) = delete;
  ElementOut& operator=(const ElementOut&) = delete;
  void begin(const void* fixed, int16_t len);
  void add(const void* part, int16_t len);
  template <class T>
  void add(const T& part) { add(&part, static_cast<int16_t>(sizeof part)); }
  void close();
  bool open() const { return open_; }

 private:
  void flush();
  uint8_t* dbcb_;
  bool open_ = false;
  std::vector<uint8_t> pending_;
};

// A whole element of a fixed record.
template <class T>
void put_element(uint8_t* dbcb, const T& rec) {
  ElementOut out(dbcb);
  out.begin(&rec, static_cast<int16_t>(sizeof rec));
}

// Reads n reals; false when one is missing or is not a number.
bool reals(std::string& st, double* v, int n);
// The record text holds another field (after trimming).
bool more(std::string& st);
bool contains(std::string_view st, std::string_view key);

// Element number the next element appended takes (DB_EOF, DB_RTN).
int32_t next_element_number(uint8_t* dbcb);

// Sets and open blocks of the run (rd_sets.cpp).
void sets_run_begin();
void sets_run_end(uint8_t* dbcb);
// Symbols drawn from the file's own definitions (rd_symbols.cpp).
void symbols_run_begin();
bool ENHCHECKSYMBLSYMNO(bool mode, int16_t number);
void ENHEXCHANGESYMBLSYMSETREAD(uint8_t* dbcb, int16_t number, const RD_SYMB& record);

// Handlers of the other figure modules.
void POLY_KEIJO(uint8_t* dbcb, std::string& st);
void CONTA_KEIJO(uint8_t* dbcb, std::string& st);
void FILL_KEIJO(uint8_t* dbcb, std::string& st);
void HOJOSEN_KEIJO(uint8_t* dbcb, std::string& st);
void PCIRCLE_KEIJO(uint8_t* dbcb, std::string& st);
void SET_KEIJO(uint8_t* dbcb, std::string& st);
void CONTA_HVAL(uint8_t* dbcb, std::string& st);
void HOJOTEN_KEIJO(uint8_t* dbcb, std::string& st);
void BACKIMG_KEIJO(uint8_t* dbcb, std::string& st);
void PASTIMG_KEIJO(uint8_t* dbcb, std::string& st);

// Log codes of the figure modules.
inline constexpr int32_t kLogBlockCut = 30031;  // a block ended by end of file or a foreign line
inline constexpr int32_t kLogOpenSet = 30032;   // a set still open at the end of the file

}  // namespace cnvrtr::tufin
