// LAYSRV: layer information of the command's drawing and the standard
// layer names; the move of elements off layers outside the standard.
#include "laysrv.h"

#include <cstring>
#include <string>

#include "dbsrv.h"
#include "dbsrv_prm.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "strsrv.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// A layer whose data cannot be read counts as outside the standard, so CHANGELAYERNOOUTDATA moves
// its elements too.
bool layer_follows_standard(uint8_t* dbcb, int16_t layer) {
  char name[258] = {};
  int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
  uint8_t block[72];
  uint8_t flag = 0;
  REP_LAYER_EX(dbcb, layer, name, &colour, &v1, &v2, block, &flag, &status);
  if (status != 0) return false;
  // Forces an end to the text before it is turned into a length-prefixed string.
  name[257] = 0;
  qor::PStr n(name);
  return ISCALSLAYERINFO(n.raw());
}

}  // namespace

extern "C" {

int16_t GETMAXLAYERNO() {
  int16_t max = 0;
  MAX_LAYER(DBCB, &max);
  return max;
}

bool GETLAYERINFO(int16_t layer, LAYER_INFO* info) {
  char name[258] = {};
  int16_t colour = 0, group = 0, kei = 0, status = -1;
  uint8_t block[72] = {};
  uint8_t flag = 0;
  REP_LAYER_EX(DBCB, layer, name, &colour, &group, &kei, block, &flag, &status);
  // Tested before info is touched, so a failed lookup leaves the caller's record as it was.
  if (status != 0) return false;
  name[257] = 0;
  info->layno = layer;
  qor::pstr_set(info->laynam, name);
  info->clrNo = colour;
  info->grpno = group;
  info->kei = kei;
  std::memcpy(info->trns, block, sizeof block);
  char note[258] = {};
  REP_LAYER_NOTE(DBCB, layer, note);
  note[257] = 0;
  qor::pstr_set(info->note, note);
  return true;
}

bool GETLAYERGRPNAME(int16_t group, uint8_t* name) {
  char buf[258] = {};
  const bool found = GET_GNAME_EX(DBCB, group, buf) != 0;
  buf[257] = 0;
  qor::pstr_set(name, found ? std::string_view(buf) : std::string_view());
  return found;
}

bool ISCALSLAYERINFO(const uint8_t* name) {
  uint8_t head[256];
  L_STRCUT(head, name, 2);
  // Compares the two leading characters exactly, with case: "S-WALL" matches, "s-WALL" and
  // "S1-WALL" do not.
  const std::string_view h = qor::pstr_view(head);
  return h == "S-" || h == "D-" || h == "C-" || h == "M-";
}

void DELLAYERHEADER(const uint8_t* name, uint8_t* result) {
  const std::string s(qor::pstr_view(name));
  // Takes off one header at most, so "S-D-X" becomes "D-X"; other names are copied unchanged. The
  // local string s keeps the text alive while the view on it is used.
  qor::pstr_set(result, ISCALSLAYERINFO(name) ? std::string_view(s).substr(2) : std::string_view(s));
}

// Walks the drawing from its head and writes the given layer number into elements whose layer
// fails the name test. The break point is set before the first write.
void CHANGELAYERNOOUTDATA(uint8_t* dbcb, int16_t layer) {
  DB_BREAK_POINT(dbcb);
  DB_HEAD(dbcb);
  int32_t id = 0;
  while (DB_RTN(dbcb, &id) == 0) {
    uint8_t kind_bytes[2] = {};
    DB_GET(dbcb, kind_bytes, 2);
    const int16_t kind = qor::ld_i16(kind_bytes);
    // Elements of kind 50 and above, and kinds for which DB_INC_LAYER fails, are passed over
    // without a change.
    if (kind < 50 && DB_INC_LAYER(dbcb, kind)) {
      // Read the layer through a copy so that the cursor stays on the field.
      uint8_t copy[kDbcalDbcbSize];
      std::memcpy(copy, dbcb, sizeof copy);
      uint8_t layer_bytes[2] = {};
      DB_GET(copy, layer_bytes, 2);
      if (!layer_follows_standard(dbcb, qor::ld_i16(layer_bytes))) {
        uint8_t v[2];
        qor::st_i16(v, layer);
        // The position is still on the layer field because the read used the copy; reading through
        // dbcb itself would make this write land behind the field.
        DB_PUT(dbcb, v, 2);
      }
    }
    if (DB_SKP(dbcb) == 3) break;
  }
}

}  // extern "C"
