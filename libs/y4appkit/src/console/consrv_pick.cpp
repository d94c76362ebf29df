// Module CONSRV, picked texts: the text of a string element picked in the
// kept drawing, and the integer or real that such a text holds.
#include <algorithm>
#include <string_view>
#include <vector>

#include "clients/appkit_clients.h"
#include "console/consrv_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/consrv.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace appkit {

namespace {

// The first bytes of an element's record that a pick reads: the kind at 0;
// a string (kind 7) keeps its text's 16-bit length at 48 and the text from
// 50, a centred string (kind 8) at 32 and 34.
constexpr int16_t kRecordBytes = 130;

// The elements the current pick has read, so that an interface offering
// one of them again ends the pick instead of walking in a circle.
std::vector<int32_t>& taken() {
  static std::vector<int32_t> ids;
  return ids;
}

bool drawing_kept() { return qor::ld_i16(kept_dbcb() + kDbcalDbIdOffset) > 0; }

// The text of a string record into `text80`; false for other kinds.
bool string_text(const uint8_t* rec, uint8_t* text80) {
  const int16_t kind = qor::ld_i16(rec);
  if (kind != 7 && kind != 8) return false;
  const int at = kind == 7 ? 48 : 32;
  const size_t n = size_t(std::clamp<int>(qor::ld_i16(rec + at), 0, 80));
  const std::string_view s(reinterpret_cast<const char*>(rec + at + 2), n);
  qor::pstr_set(text80, s.substr(0, qor::safe_cut(s, 80, qor::LeadSet::Wide)), 80);
  return true;
}

}  // namespace

bool pick_text(bool* first, double x, double y, double radius, uint8_t* text80) {
  if (!drawing_kept()) return false;
  uint8_t* dbcb = kept_dbcb();
  int32_t element = -1;
  if (*first) {
    *first = false;
    taken().clear();
    PIC_PRM(dbcb, x, y, radius, &element);
  } else {
    PIC_NEXT(dbcb, &element);
  }
  // Each element is one primitive record: one that is not a string passes
  // the pick on to the next candidate.
  while (element >= 0) {
    if (std::find(taken().begin(), taken().end(), element) != taken().end()) return false;
    taken().push_back(element);
    uint8_t rec[kRecordBytes] = {};
    if (DB_SEEK(dbcb, element) == 0) {
      DB_GET(dbcb, rec, kRecordBytes);
      DB_SKP(dbcb);
      if (string_text(rec, text80)) return true;
    }
    PIC_NEXT(dbcb, &element);
  }
  return false;
}

bool pick_number_text(double x, double y, double radius, uint8_t* text80) {
  if (!drawing_kept()) return false;
  bool first = true;
  while (pick_text(&first, x, y, radius, text80))
    if (number_text(text80)) return true;
  return false;
}

}  // namespace appkit

extern "C" {

bool PICK_MOJIRETSU(bool* first, double x, double y, double radius, uint8_t* text80) {
  return appkit::pick_text(first, x, y, radius, text80);
}

bool PICK_SEISUU(double x, double y, double radius, int32_t* value) {
  uint8_t text[81];
  if (!appkit::pick_number_text(x, y, radius, text)) return false;
  *value = appkit::text_int(text);
  return true;
}

bool PICK_JISSUU(double x, double y, double radius, double* value) {
  uint8_t text[81];
  if (!appkit::pick_number_text(x, y, radius, text)) return false;
  *value = appkit::text_real(text);
  return true;
}

}  // extern "C"
