// Module PID_BUFF: the element-number map of the copy engine, kept page by
// page so that a small drawing uses a few pages, and a list of target
// numbers for callers that collect them.
#include <memory>
#include <vector>

#include "y4squeez/prm_cpy.h"

namespace {

constexpr int32_t kPages = 2048;
constexpr int32_t kPerPage = 1365;
constexpr int32_t kLimit = kPages * kPerPage;  // 2,795,520: first number that cannot be mapped

struct PidBuff {
  std::vector<std::unique_ptr<int32_t[]>> pages;
  std::vector<int32_t> list;
};

PidBuff& buff() {
  static PidBuff b;
  return b;
}

}  // namespace

extern "C" {

void PID_INIT() {
  PidBuff& b = buff();
  b.pages.clear();
  b.pages.resize(kPages);
  b.list.clear();
}

void PID_FREE() {
  PidBuff& b = buff();
  b.pages.clear();
  b.pages.shrink_to_fit();
  b.list.clear();
  b.list.shrink_to_fit();
}

void PID_PUT(int32_t new_number, int32_t source_number) {
  PidBuff& b = buff();
  if (source_number <= 0 || source_number >= kLimit) return;
  if (b.pages.empty()) b.pages.resize(kPages);
  const int32_t page = (source_number - 1) / kPerPage, entry = (source_number - 1) % kPerPage;
  auto& p = b.pages[size_t(page)];
  if (!p) {
    p.reset(new int32_t[kPerPage]);
    for (int32_t i = 0; i < kPerPage; ++i) p[i] = -1;
  }
  p[entry] = new_number;
}

void PID_GET(int32_t* new_number, int32_t source_number) {
  PidBuff& b = buff();
  *new_number = -1;
  if (source_number <= 0 || source_number >= kLimit || b.pages.empty()) return;
  const auto& p = b.pages[size_t((source_number - 1) / kPerPage)];
  if (p) *new_number = p[(source_number - 1) % kPerPage];
}

void PID_LIST_CLEAR() { buff().list.clear(); }

// The list grows as numbers come; it is not bounded by a fixed buffer.
void PID_LIST_ADD(int32_t source_number) {
  int32_t mapped = -1;
  PID_GET(&mapped, source_number);
  if (mapped != -1) buff().list.push_back(mapped);
}

void PID_LIST_COUNT(int32_t* count) { *count = int32_t(buff().list.size()); }

// Index 1 is the first number; an index outside the list gives -1.
void PID_LIST_GET(int32_t* number, int32_t index) {
  const auto& l = buff().list;
  *number = (index >= 1 && size_t(index) <= l.size()) ? l[size_t(index) - 1] : -1;
}

}  // extern "C"
