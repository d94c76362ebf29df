// Entity-name services of the library's names-and-observations half that
// the entity model calls: the entity-name form, look-ups by number, the
// rename of a name, the list form of a name, the limits of name input, and
// the figure number handed over in system memory.
#include <cstdio>
#include <cstring>
#include <string>

#include "appkit_clients.h"
#include "console_internal.h"
#include "entity_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4edbdll/y4edbdll.h"
#include "y4nubexd/y4nubexd.h"

using namespace appkit;

namespace {

// System-memory slot of a figure number posted from outside the program:
// a flag byte, then the number.
constexpr int32_t kFigureSlot = 0xFCD0;

std::string_view text_of(const uint8_t* p) { return qor::pstr_view(p); }

// Number and name limits of name input.
int32_t g_no_limit = 0;
int32_t g_nm_limit = 0;

void set_text(uint8_t* dst, std::string_view s, size_t cap) {
  s = s.substr(0, qor::safe_cut(s, cap));
  dst[0] = uint8_t(s.size());
  if (!s.empty()) std::memcpy(dst + 1, s.data(), s.size());
}

}  // namespace

extern "C" {

void GET_NO_FM_ENAME(const uint8_t* enm, int32_t* number) {
  Name40 name(enm);
  std::string_view s = text_of(name.p());
  *number = 0;
  if (s.size() < 7 || s[6] != '#') return;
  size_t i = 0;
  while (i < 6 && s[i] == ' ') ++i;
  int32_t n = 0;
  for (; i < 6; ++i) {
    if (s[i] < '0' || s[i] > '9') return;
    n = n * 10 + (s[i] - '0');
  }
  *number = n;
}

void GET_NM_FM_ENAME(const uint8_t* enm, uint8_t* part) {
  Name40 name(enm);
  std::string_view s = text_of(name.p());
  size_t hash = qor::find_single(s, '#');
  set_text(part, hash == std::string_view::npos ? std::string_view() : s.substr(hash + 1), 16);
}

void MAKE_ENM_FM_NUMNAM(int32_t, int32_t number, const uint8_t* part, uint8_t* enm) {
  Text<255> p(part);
  std::string_view pv = text_of(p.p());
  char num[16];
  std::snprintf(num, sizeof num, "%5d", number);
  std::string s = " ";
  s += num;
  s += '#';
  s += pv.substr(0, qor::safe_cut(pv, 16));
  set_text(enm, s, 40);
}

void GET_ENM_FM_NO(void* edb, int32_t fk, int32_t number, uint8_t* enm, int32_t* rc) {
  uint8_t name[41] = {};
  EDB_SRCN_NUM(blk(edb), fk, number, name);
  copy_text(enm, name, 40);
  *rc = enm[0] == 0 ? 1 : 0;
}

void NUM_TO_ENM(int32_t number, uint8_t* enm) {
  copy_text(enm, nullptr, 40);
  if (number == 0) return;
  int32_t rc = 0;
  GET_ENM_FM_NO(kept_edb(), 1, number, enm, &rc);
  if (enm[0] != 0) return;
  char num[16];
  std::snprintf(num, sizeof num, "%6d#", number);
  set_text(enm, num, 40);
}

void REN_ENAME(const uint8_t* enm, int32_t fk) {
  uint8_t* b = kept_edb();
  Name40 name(enm);
  EDB_NSEEK(b, fk, name.p());
  int32_t id = 0;
  if (!found_id(b, &id)) return;
  EREC r = current_record(b);
  std::memcpy(r.ENM, name.p(), sizeof r.ENM);
  EDB_POS(b, id);
  E_PUT(b, reinterpret_cast<const uint8_t*>(&r));
}

void DEF_NO_NM_LIMIT(int32_t first, int32_t second) {
  g_no_limit = first;
  g_nm_limit = second;
}

void ENM_FORMAT(uint8_t* enm) {
  Name40 name(enm);
  std::string s(text_of(name.p()));
  size_t hash = qor::find_single(s, '#');
  if (hash == std::string::npos) {
    s = "     :";
  } else {
    s[hash] = ':';
    if (hash != 0) s.erase(0, qor::is_lead(uint8_t(s[0])) ? 2 : 1);  // a whole character
  }
  s.resize(qor::safe_cut(s, 16));
  s.resize(16, ' ');
  set_text(enm, s, 40);
}

void GETM_EID(int32_t* fip, bool* found) {
  uint8_t slot[5] = {};
  SYS_MEM_GET(kFigureSlot, slot, sizeof slot);
  *found = slot[0] != 0;
  if (!*found) return;
  *fip = qor::ld_i32(slot + 1);
  slot[0] = 0;
  SYS_MEM_PUT(kFigureSlot, slot, sizeof slot);
}

}  // extern "C"

namespace appkit {

void no_nm_limit(int32_t* first, int32_t* second) {
  *first = g_no_limit;
  *second = g_nm_limit;
}

}  // namespace appkit
