// Copy of a whole drawing into a new drawing of the current version.
#include "drwload/dbcopy.h"

#include <cstring>
#include <string>

#include "drwload/dispcopy.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "drwload/qprmcopy.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Brings a drawing's general data and elements from s into t, both already open. DBCOPY_MAIN
// checks the two versions before it writes anything, so a refused copy leaves t untouched. A full
// copy then transfers names, frame, layers and view fields, and the elements go last, through
// QPRMCOPY_MAIN for a source below 250 and PRMCOPY_MAIN otherwise. Defaults for older sources are
// set after the copied data, because two of them first look at what t already holds.
constexpr int16_t kModeInfSize = 2048;

}  // namespace

namespace drwopenr {

// mode must hold 2048 bytes. Its content counts only when the answer is true, since a failed read
// may already have changed part of it.
bool read_mode_inf(uint8_t* mode, int last_cleared) {
  uint8_t folder[256];
  DRIVETESTDIRECTORY(0, folder);
  qor::PStr path(std::string(qor::pstr_view(folder)) + "MODEINF.BIN");
  if (!L_FSTAT(path.raw())) return false;
  int32_t h = 0;
  if (PAS_RESET(&h, path.raw()) != 0) return false;
  const bool whole = PAS_READ(h, mode, kModeInfSize) == 0;  // a short file answers 100
  PAS_CLOSE(h);
  if (!whole) return false;
  qor::st_i16(mode + 512, 1);
  qor::st_i16(mode + 514, 1);
  // last_cleared is inclusive: 1038 sets the eight words at offsets 1024 to 1038 to -1.
  for (int off = 1024; off <= last_cleared; off += 2) qor::st_i16(mode + off, -1);
  return true;
}

}  // namespace drwopenr

extern "C" {

void COPY_DRAWING_INFO(uint8_t* s, uint8_t* t) {
  uint8_t name[256] = {};
  int16_t n = 0;
  GET_SYSNAM(s, name, &n);
  SET_SYSNAM(t, name, n);
  std::memset(name, 0, sizeof name);
  GET_PNAME(s, name, &n);
  SET_PNAME(t, name, n);
  double a = 0, b = 0, c = 0, d = 0;
  GET_PFRAME(s, &a, &b, &c, &d);
  SET_PFRAME(t, a, b, c, d);
  GET_PSIZE(s, &a, &b, &c, &d);
  SET_PSIZE(t, a, b, c, d);
  std::memset(name, 0, sizeof name);
  GET_PMSG(s, name);
  SET_PMSG(t, name);
  std::memset(name, 0, sizeof name);
  GET_SELNAM(s, name);
  SET_SELNAM(t, name);
  for (int16_t g = 0; g <= 10; ++g) {
    std::memset(name, 0, sizeof name);
    GET_GNAME(s, g, name);
    SET_GNAME(t, g, name);
  }
}

void COPY_VIEW_FIELDS(uint8_t* s, uint8_t* t) {
  int16_t max = 0;
  MAX_VFNO(s, &max);
  for (int16_t n = 1; n <= max; ++n) {
    DBCAL_VFIELD f{};
    REP_VFIELD(s, n, &f);
    // Fields keep their numbers: a 0 is skipped and leaves a gap in t, and a negative number goes
    // through DEF_CFIELD, which takes no name or block.
    if (f.number > 0)
      DEF_VFIELD(t, n, f.name, f.block);
    else if (f.number < 0)
      DEF_CFIELD(t, n);
  }
}

void VIEW_FIELD_FROM_FRAME(uint8_t* s, uint8_t* t, bool only_when_missing) {
  if (only_when_missing) {
    DBCAL_VFIELD f{};
    REP_VFIELD(t, 1, &f);
    if (f.number != 0) return;
  }
  double block[9] = {};
  GET_PFRAME(s, &block[0], &block[1], &block[2], &block[3]);
  uint8_t empty[17] = {};
  DEF_VFIELD(t, 1, empty, block);
}

void COPY_LAYERS(uint8_t* s, uint8_t* t) {
  int16_t max = 0;
  MAX_LAYER(s, &max);
  for (int16_t n = 1; n <= max; ++n) {
    uint8_t name[17] = {}, block[72] = {};
    int16_t v1 = 0, v2 = 0, status = 1;
    REP_LAYER(s, n, name, &v1, &v2, block, &status);
    if (status == 0) DEF_LAYER(t, n, name, v1, v2, block);
  }
}

// Relies on COPY_LAYERS having run first, so that a layer 1 from the source is kept and not
// replaced by this blank one.
void DEFAULT_LAYER_1(uint8_t* t) {
  uint8_t name[17] = {}, block[72] = {};
  int16_t v1 = 0, v2 = 0, status = 0;
  REP_LAYER(t, 1, name, &v1, &v2, block, &status);
  if (status != 1) return;  // layer 1 is there
  // Byte 0 is the length of the name, followed by 16 blanks.
  name[0] = 16;
  std::memset(name + 1, ' ', 16);
  const double trns[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  DEF_LAYER(t, 1, name, 0, 0, trns);
}

void COPY_MODE_INF(uint8_t* s, uint8_t* t) {
  uint8_t mode[kModeInfSize] = {};
  GET_MODE_INF(s, 0, mode, kModeInfSize);
  PUT_MODE_INF(t, 0, mode, kModeInfSize);
}

void MODE_INF_FROM_FILE(uint8_t* t) {
  // Without the file the mode information stays as the new drawing has it.
  uint8_t mode[kModeInfSize] = {};
  if (drwopenr::read_mode_inf(mode, 1038)) PUT_MODE_INF(t, 0, mode, kModeInfSize);
}

void DBCOPY_MAIN(bool full, uint8_t* s, uint8_t* t, int32_t* result) {
  int16_t c = static_cast<int16_t>(REP_CAD_VERSION()), tv = 0, v = 0;
  GET_VERSION(t, &tv);
  if (tv != c) {
    SHOW_ERROR_WAIT("コピー先図面のバージョンが違います");
    *result = -1;
    return;
  }
  GET_VERSION(s, &v);
  if (v > c) {
    SHOW_ERROR_WAIT("バージョンが違う為，ロードできません");
    *result = -2;
    return;
  }
  if (full) {
    COPY_DRAWING_INFO(s, t);
    COPY_LAYERS(s, t);
    if (v >= 240) COPY_VIEW_FIELDS(s, t);
  }
  // A source of version 230 gets view field 1 from its frame unconditionally; one of 245 has had
  // its own fields copied above, so the frame serves only if field 1 is still missing. With full
  // false, only the elements are copied.
  if (v < 250) {
    if (full) {
      VIEW_FIELD_FROM_FRAME(s, t, v >= 240);
      DEFAULT_LAYER_1(t);
      MODE_INF_FROM_FILE(t);
    }
    QPRMCOPY_MAIN(s, t);
  } else {
    if (full) COPY_MODE_INF(s, t);
    PRMCOPY_MAIN(s, t);
  }
  *result = 0;
}

}  // extern "C"
