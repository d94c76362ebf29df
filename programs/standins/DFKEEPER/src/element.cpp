// An element head and its data as the drawing file stores the element:
// kind, layer, view field, the numbers of its attribute entries, the
// kind's fixed values, then the data.
#include <cstring>

#include "keeper.h"
#include "qcore/record.h"

namespace dfkeeper {

namespace {

struct Fixed {
  int at, len;  // the kind's fixed values in the head
};

enum A { P = 1, L, F, S, M, R };

bool layout(int k, const int*& attrs, int& count, Fixed& f) {
  static const int p[] = {P}, l[] = {L}, lf[] = {L, F}, s[] = {S}, m[] = {M}, lr[] = {L, R};
  switch (k) {
    case 1: attrs = p; count = 1; f = {8, 16}; return true;
    case 2: attrs = l; count = 1; f = {34, 32}; return true;
    case 3: attrs = l; count = 1; f = {34, 48}; return true;
    case 4: attrs = l; count = 1; f = {34, 24}; return true;
    case 5: attrs = lf; count = 2; f = {38, 24}; return true;
    case 6: case 16: attrs = lf; count = 2; f = {0, 0}; return true;
    case 7: attrs = s; count = 1; f = {18, 40}; return true;
    case 8: attrs = s; count = 1; f = {18, 24}; return true;
    case 9: attrs = m; count = 1; f = {18, 16}; return true;
    case 10: attrs = lr; count = 2; f = {0, 0}; return true;
    case 11: attrs = lr; count = 2; f = {46, 32}; return true;
    case 12: attrs = lr; count = 2; f = {46, 48}; return true;
    case 17: attrs = l; count = 1; f = {0, 0}; return true;
    case 18: attrs = l; count = 1; f = {34, 104}; return true;
    case 19: attrs = s; count = 1; f = {16, 26}; return true;
    default: return false;
  }
}

int16_t number_of(const Pending& p, int a) {
  switch (a) {
    case P: return p.point;
    case L: return p.line;
    case F: return p.face;
    case S: return p.symbol;
    case M: return p.mark;
    default: return p.arrow;
  }
}

}  // namespace

void Pending::reset() {
  head = false;
  std::memset(bytes, 0, sizeof bytes);
  point = line = face = symbol = mark = arrow = 0;
  data.clear();
}

void Pending::start(const uint8_t* head_bytes) {
  head = true;
  std::memcpy(bytes, head_bytes, sizeof bytes);
  point = line = face = symbol = mark = arrow = 0;
  data.clear();
}

void stored_element(const Pending& p, std::vector<uint8_t>& out) {
  if (!p.head) {
    out.assign(p.data.begin(), p.data.end());
    return;
  }
  // What goes before the data: at most 6 bytes, 2 attribute numbers and
  // 104 fixed bytes (kind 18), or the 60 of a boundary list.
  uint8_t lead[6 + 2 * 2 + 104] = {};
  size_t n = 0;
  int16_t kind = qor::ld_i16(p.bytes);
  int k = (kind < 0 ? -kind : kind) % 50;
  const int* attrs = nullptr;
  int count = 0;
  Fixed f{};
  if (k == 13) {
    std::memcpy(lead, p.bytes, 36);
    n = 60;
  } else if (k == 20) {
    std::memcpy(lead, p.bytes, 8);
    n = 8;
  } else if (layout(k, attrs, count, f)) {
    std::memcpy(lead, p.bytes, 6);
    n = 6;
    for (int i = 0; i < count; ++i, n += 2) qor::st_i16(lead + n, number_of(p, attrs[i]));
    std::memcpy(lead + n, p.bytes + f.at, static_cast<size_t>(f.len));
    n += static_cast<size_t>(f.len);
  } else {
    std::memcpy(lead, p.bytes, 2);
    n = 2;
  }
  out.assign(lead, lead + n);
  out.insert(out.end(), p.data.begin(), p.data.end());
}

}  // namespace dfkeeper
