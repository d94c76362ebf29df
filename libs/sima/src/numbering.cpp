// Numbers for new elements and the default number and name (module NONMMENT).
#include "sima/numbering.h"

#include "framework/framework.h"
#include "qcore/text.h"
#include "sima/text.h"
#include "y4appkit/enames.h"

namespace sima {

namespace {

// Hands out numbers for new elements and moves the default number and name on after a load.
// NONM_MENT_STT reads the starting values into one shared state, NONM_MENT_MDL raises them for
// each number used, and NONM_MENT_END writes the highest back.
struct State {
  int32_t next_point = 1, next_lot = 1;
  int32_t high_point = 1, high_lot = 1;
};
State g;

void get_mode(int32_t mode, int32_t& number, std::string& name) {
  uint8_t buf[17] = {};
  GET_NUMNAM(mode, &number, buf);
  name.assign(reinterpret_cast<const char*>(buf + 1), buf[0]);
}

void move_default(int32_t mode, int32_t highest) {
  int32_t number = 0;
  std::string name;
  get_mode(mode, number, name);
  // The default only ever moves up; its name is counted up by the same distance as the number.
  if (highest <= number) return;
  NAME_CNTUP(name, highest - number);
  uint8_t buf[17] = {};
  qor::pstr_set(buf, name, 16);
  PUT_NUMNAM(mode, highest, buf);
}

}  // namespace

void NONM_MENT_STT(uint8_t* edb) {
  g = State{};
  NEWNO(edb, 1, &g.next_point);
  NEWNO(edb, 37, &g.next_lot);
  std::string name;
  get_mode(4, g.high_point, name);
  get_mode(1, g.high_lot, name);
  if (g.high_point <= 0) g.high_point = 1;
  if (g.high_lot <= 0) g.high_lot = 1;
}

void NONM_MENT_MDL(uint8_t*, int32_t figure_kind, int32_t number) {
  int32_t* high = nullptr;
  int32_t* next = nullptr;
  if (figure_kind == 1) {
    high = &g.high_point;
    next = &g.next_point;
  } else if (figure_kind == 37) {
    high = &g.high_lot;
    next = &g.next_lot;
  } else {
    return;
  }
  if (number > *high) *high = number;
  // next moves only when its own number is taken: with next at 5, number 5 makes it 6, while 8
  // leaves it at 5.
  if (number == *next) *next = number + 1;
}

int32_t mode_of_group(int32_t group_code) {
  switch (group_code) {
    case 204: return 1;
    case 313: return 2;
    case 353: return 30;
    case 365: return 26;
    case 369: return 27;
    case 379: return 28;
    case 383: return 29;
    // Other codes ending in 1 share mode 4, the point default; mode 0 means there is no default.
    default: return group_code % 10 == 1 ? 4 : 0;
  }
}

int32_t NONM_MENT_NEWNO_GET(uint8_t* edb, int32_t group_code, int32_t figure_kind) {
  int32_t mode = mode_of_group(group_code);
  int32_t number = 0;
  auto fk = static_cast<uint8_t>(figure_kind);
  if (mode == 0) {
    NEWNO(edb, fk, &number);
    return number;
  }
  // Points and lots start from the highest number seen in this load, because the stored default is
  // not moved until NONM_MENT_END.
  if (figure_kind == 1) {
    number = g.high_point;
  } else if (figure_kind == 37) {
    number = g.high_lot;
  } else {
    std::string name;
    get_mode(mode, number, name);
  }
  NXTNO(edb, fk, &number);
  return number;
}

void NONM_MENT_END(uint8_t*) {
  move_default(4, g.high_point);
  move_default(1, g.high_lot);
}

void BACK_SPACE_DEL(std::string& text) { STRMR(text); }

bool HIDE_INTST(const std::string& text, std::string& head, std::string& digits) {
  size_t i = text.size();
  while (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') --i;
  // A digit byte that is the trail byte of a double-byte character is no digit.
  while (i < text.size() && i > 0 && qor::byte_kind(text, i) != qor::ByteKind::Single) ++i;
  head = text.substr(0, i);
  digits = text.substr(i);
  return !digits.empty();
}

int32_t STR_TO_INT0(const std::string& text) { return STRINT(text); }

// Counts up the digits at the end of a name and keeps their width: P009 plus 3 gives P012, and P99
// plus 1 grows to P100. A name without such digits stays as it is, and a result below zero becomes
// all zeros.
void NAME_CNTUP(std::string& name, int32_t amount) {
  BACK_SPACE_DEL(name);
  if (name.empty()) return;
  std::string head, digits;
  if (!HIDE_INTST(name, head, digits)) return;
  int64_t value = int64_t{STR_TO_INT0(digits)} + amount;
  std::string number = value < 0 ? std::string() : std::to_string(value);
  while (number.size() < digits.size()) number = "0" + number;
  name = head + number;
  STRCUT(name, 16);
}

}  // namespace sima
