/*
 * Fills an empty drawing in a fixed order: names and paper, view field and layer, then the mode
 * information, and last the corrections that read it back. The mode record is written whole from a
 * template or from built-in values, so it replaces the single values stored before it. The
 * template file is made on first need and, in the X build, can be deleted again by
 * DEL_MODEINF_BIN. Nothing is kept in memory between calls; the state lies in the drawing and the
 * template file.
 */
#include "core/newdraft.h"

#include <cstring>

#include "core/elemwrite.h"
#include "core/entry.h"
#include "core/workfile.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

// A length-prefixed name of 16 characters, blank padded.
void name16(uint8_t* out, std::string_view text) {
  // The output needs 17 bytes, the length byte and 16 characters; an empty text gives 16 blanks,
  // not a zero length.
  char f[16];
  qor::put_fixed(f, 16, text);
  qor::pstr_set(out, std::string_view(f, 16), 16);
}

void put_i16(uint8_t* bin, int at, int16_t v) { qor::st_i16(bin + at, v); }

void put_i16s(uint8_t* bin, int at, std::initializer_list<int16_t> vs) {
  for (int16_t v : vs) {
    put_i16(bin, at, v);
    at += 2;
  }
}

void put_mode_i16(uint8_t* dbcb, int16_t at, int16_t v) {
  uint8_t b[2];
  qor::st_i16(b, v);
  PUT_MODE_INF(dbcb, at, b, 2);
}

// The whole template, or false when it is missing or shorter than a record
// (a short read is never taken for the record).
bool read_template(const std::string& name, uint8_t* bin) {
  qor::PStr p(name);
  if (!L_FSTAT(p.raw())) return false;
  int32_t h = 0;
  if (PAS_RESET(&h, p.raw()) != 0) return false;
  // Reading into a local buffer keeps the caller's record untouched when the read fails.
  uint8_t buf[kModeInfSize];
  bool ok = PAS_READ(h, buf, kModeInfSize) == 0;
  PAS_CLOSE(h);
  if (ok) std::memcpy(bin, buf, kModeInfSize);
  return ok;
}

void MAKE_MODEINF_BIN(const std::string& mode_file, uint8_t* bin) {
  // The record is filled before the file is tried, so the caller has usable values even when the
  // template cannot be written.
  MAKE_MODEINF_DEFAULTS(bin);
  qor::PStr p(mode_file);
  int32_t h = 0;
  if (PAS_REWRITE(&h, p.raw()) == 0) {
    PAS_WRITE(h, bin, kModeInfSize);
    PAS_CLOSE(h);
  }
}

void MAKE_LEAF_1(uint8_t* dbcb, double h, double w) {
  // The field runs from corner (0, 0) to corner (w, h), so width comes before height here, the
  // reverse of the parameter order.
  double field[9] = {0.0, 0.0, w, h, 0, 0, 0, 0, 0};
  uint8_t name[17];
  name16(name, "");
  DEF_VFIELD(dbcb, 1, name, field);
  put_mode_i16(dbcb, MD_LEAFNO_ADRS, 1);
}

void MAKE_LAYER_1(uint8_t* dbcb) {
  uint8_t name[17] = {};
  int16_t group = 0, system = 0, result = 0;
  double trns[9] = {};
  REP_LAYER(dbcb, 1, name, &group, &system, trns, &result);
  // Layer 1 is defined only on result 1; with any other result its definition stays as it is, and
  // only the current layer number is set.
  if (result == 1) {
    // X0, Y0, SXF, SYF, A, SXR, SYR, DX, DY
    const double layer_trns[9] = {0, 0, 1000.0, 1000.0, 0, 1.0, 1.0, 0, 0};
    name16(name, "");
    DEF_LAYER(dbcb, 1, name, 0, 0, layer_trns);
  }
  put_mode_i16(dbcb, MD_LAYNO_ADRS, 1);
}

void MAKE_LEAF_AND_LAYER(uint8_t* dbcb, double h, double w) {
  MAKE_LEAF_1(dbcb, h, w);
  MAKE_LAYER_1(dbcb);
}

void MODE_INF_SETTING(uint8_t* dbcb) {
  std::string name = modeinf_template_name();
  uint8_t bin[kModeInfSize];
  qor::PStr p(name);
  if (!L_FSTAT(p.raw())) {
    MAKE_MODEINF_BIN(name, bin);
  } else if (!read_template(name, bin)) {
    MAKE_MODEINF_DEFAULTS(bin);
  }
  // A template may carry other numbers, and the whole-record write below replaces those set by
  // MAKE_LEAF_1 and MAKE_LAYER_1, so both are forced back to 1.
  put_i16(bin, MD_LAYNO_ADRS, 1);
  put_i16(bin, MD_LEAFNO_ADRS, 1);
  // These 32 bytes reach 1055 and so cover NEW_ARROW_ADDR1 at 1040, which then reads as -1
  // whatever the template held.
  std::memset(bin + 1024, 0xFF, 32);
  PUT_MODE_INF(dbcb, 0, bin, kModeInfSize);
}

// Must follow MODE_INF_SETTING, because it works from the stored record: the layer number read
// back also becomes the view field number and the argument of DB_ZUBAN_SET. An arrow value of 0 is
// turned into -1, while any other value from the template is kept.
void NEW_MODE_SET(uint8_t* dbcb) {
  uint8_t b[2] = {};
  GET_MODE_INF(dbcb, MD_LAYNO_ADRS, b, 2);
  int16_t layer = qor::ld_i16(b);
  put_mode_i16(dbcb, MD_LEAFNO_ADRS, layer);
  DB_ZUBAN_SET(dbcb, layer);
  for (int16_t at : {NEW_ARROW_ADDR1, NEW_ARROW_ADDR2}) {
    GET_MODE_INF(dbcb, at, b, 2);
    if (qor::ld_i16(b) == 0) put_mode_i16(dbcb, at, -1);
  }
}

}  // namespace

std::string modeinf_template_name() {
  if (!NUBEXTESSARASYSTEM()) return folder_path(8) + "MODEINF.BIN";
  return folder_path(200) + (SYSTEMISVARNOK() ? "MODEINFM.BIN" : "MODEINFD.BIN");
}

void MAKE_MODEINF_DEFAULTS(uint8_t* bin) {
  std::memset(bin, 0, kModeInfSize);
  put_i16(bin, 8, 1);
  put_i16(bin, 512, 1);
  put_i16(bin, 514, 1);
  put_i16(bin, 544, 1);
  put_i16s(bin, 576, {20, 10});
  put_i16s(bin, 580, {70, 15, 20});
  put_i16s(bin, 586, {70, 15, 20});
  put_i16s(bin, 608, {1, 1, 1});
  put_i16s(bin, 624, {3, 15});
  put_i16(bin, 640, 2);
  put_i16(bin, 648, 12);
  put_i16(bin, 704, 40);
  put_i16s(bin, 720, {1, 40});
  put_i16(bin, 770, 3);
  put_i16(bin, 772, 1);
  put_i16(bin, 774, 30);
  put_i16(bin, 776, 30);
  bin[779] = 1;
  bin[784] = 1;
  bin[788] = 1;
  bin[791] = 3;
  bin[794] = 1;
  put_i16(bin, 805, 18);
  bin[807] = 1;
  bin[817] = 0;
  std::memset(bin + 818, ' ', 20);
  bin[839] = 0;
  std::memset(bin + 840, ' ', 20);
  put_i16(bin, 862, 9);
  std::memset(bin + 865, ' ', 6);
  std::memset(bin + 872, ' ', 6);
  put_i16s(bin, 880, {10, 10, 5, 60, 80, 1, 5});
  qor::st_f64(bin + 896, 0.261799);
  bin[928] = 1;
  bin[929] = 2;
  std::memcpy(bin + 930, "×", 2);
  // Eighteen bytes are nine 16-bit values of -1; the last of them lies at 1040 here and at 1104 in
  // the next run, the two arrow addresses.
  std::memset(bin + 1024, 0xFF, 18);
  std::memset(bin + 1088, 0xFF, 18);
  for (int at : {1153, 1156, 1184, 1185}) bin[at] = 1;
}

void NEW_ZUMEN_SETTING(uint8_t* dbcb, double h, double w) {
  uint8_t name[17];
  name16(name, "Tessara");
  SET_SYSNAM(dbcb, name, 0);
  name16(name, "");
  SET_PNAME(dbcb, name, 0);
  SET_SELNAM(dbcb, name);
  SET_PFRAME(dbcb, 0.0, 0.0, w, h);
  SET_PSIZE(dbcb, 0.0, 0.0, w, h);
  name16(name, "手入力データ");
  SET_GNAME(dbcb, 0, name);
  MAKE_LEAF_AND_LAYER(dbcb, h, w);
  MODE_INF_SETTING(dbcb);
  SET_VERSION(dbcb, 250);
  NEW_MODE_SET(dbcb);
}

// The first corner is repeated in X0, Y0 to close the figure: h 841 and w 1189 give (0, 841), (0,
// 0), (1189, 0), (1189, 841), (0, 841).
void ZUWAKUPOLYLINEPUT(uint8_t* dbcb, double h, double w) {
  DB_HEAD(dbcb);
  POLY_REC r{};
  r.kind = 6;
  r.lay = 0;
  r.zuban = 1;
  r.lid = ATT_LINE(dbcb, 1, 0, 0, 0, 0);
  r.fid = ATT_FACE(dbcb, 1, 0);
  r.x1 = 0;
  r.y1 = h;
  r.x2 = 0;
  r.y2 = 0;
  r.x3 = w;
  r.y3 = 0;
  r.x4 = w;
  r.y4 = h;
  r.X0 = 0;
  r.Y0 = h;
  put_element_data(dbcb, &r, int16_t(sizeof r));
  close_element(dbcb);
}

// The path must stay the one modeinf_template_name gives for the X build; the next new drawing
// then writes the file again from the built-in values.
void DEL_MODEINF_BIN() {
  if (NUBEXTESSARASYSTEM()) return;
  qor::PStr p(folder_path(8) + "MODEINF.BIN");
  if (L_FSTAT(p.raw())) FILEDEL(p.raw());
}

}  // namespace cnvrtr
