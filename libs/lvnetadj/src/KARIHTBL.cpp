// The provisional heights of the run: point number and height, filled by
// the first pass and read by the reduction of the second.
#include <memory>
#include <vector>

#include "lvnetadj/lvnetadj.h"

namespace lvnet {

namespace {

struct Entry {
  int32_t number;
  double height;
};
std::unique_ptr<std::vector<Entry>> table;

}  // namespace

void KARIH_START() {
  table = std::make_unique<std::vector<Entry>>();
  table->reserve(size_t(kMaxProvisional));
}

void KARIH_END() { table.reset(); }

void PUTHYOKO(int32_t number, double height) {
  if (!table) return;
  for (Entry& e : *table) {
    if (e.number == number) {
      e.height = height;
      return;
    }
  }
  if (int32_t(table->size()) >= kMaxProvisional) {
    trnet::NETERR("仮標高の数が制限を越えました｡", 1);
    return;
  }
  table->push_back({number, height});
}

void GETHYOKO(int32_t number, double* height) {
  *height = 0.0;
  if (!table) return;
  for (const Entry& e : *table) {
    if (e.number == number) {
      *height = e.height;
      return;
    }
  }
}

}  // namespace lvnet
