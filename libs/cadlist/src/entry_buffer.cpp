// The entry buffer (module BUFF_MEN): a paged list of entries in the order
// they were collected.
#include "cadlist/entry_buffer.h"

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "qcore/text.h"

namespace cadlist {

namespace {

using Page = std::array<MEN_ENTRY, kMenPageEntries>;

// Owns the pages by pointer, so growing the table moves pointers and never the entries.
struct Buffer {
  std::vector<std::unique_ptr<Page>> pages;  // grown a page at a time
  int32_t count = 0;
};

Buffer& buffer() {
  // Built on the first call and shared by all the functions here, without a lock.
  static Buffer b;
  return b;
}

}  // namespace

void BUFF_MEN_INIT() {
  Buffer& b = buffer();
  // Drops whatever an earlier run left behind.
  b.pages.clear();
  b.pages.push_back(std::make_unique<Page>());
  b.count = 0;
}

// Entry 500 is page 1, slot 500, and entry 501 is page 2, slot 1; n must be at least 1.
void BUFF_MEN_COUNT(int32_t n, int32_t* page, int32_t* slot) {
  *page = (n - 1) / kMenPageEntries + 1;
  *slot = n % kMenPageEntries == 0 ? kMenPageEntries : n % kMenPageEntries;
}

bool BUFF_MEN_ADD(int32_t district, int32_t parcel, std::string_view land_number, double area) {
  Buffer& b = buffer();
  // Tested first, so count + 1 below cannot overflow.
  if (b.count == std::numeric_limits<int32_t>::max()) return false;
  int32_t page = 0, slot = 0;
  BUFF_MEN_COUNT(b.count + 1, &page, &slot);
  // New places are null until their page is made, which also lets an add work after BUFF_MEN_FINI.
  if (b.pages.size() < size_t(page)) b.pages.resize(size_t(page));
  auto& p = b.pages[size_t(page - 1)];
  if (!p) p = std::make_unique<Page>();
  MEN_ENTRY e{};
  e.district = district;
  e.parcel = parcel;
  // At most 16, so the text fits behind its length byte and the unused bytes stay zero.
  size_t keep = qor::safe_cut(land_number, 16);
  e.land_number[0] = uint8_t(keep);
  std::memcpy(e.land_number + 1, land_number.data(), keep);
  e.area = area;
  std::memcpy(&(*p)[size_t(slot - 1)], &e, sizeof e);
  // Raised last, so BUFF_MEN_GET cannot reach an entry before it is stored.
  ++b.count;
  return true;
}

bool BUFF_MEN_GET(int32_t n, int32_t* district, int32_t* parcel, std::string* land_number,
                  double* area) {
  Buffer& b = buffer();
  // This test also ensures that the page exists.
  if (n < 1 || n > b.count) return false;
  int32_t page = 0, slot = 0;
  BUFF_MEN_COUNT(n, &page, &slot);
  MEN_ENTRY e;
  std::memcpy(&e, &(*b.pages[size_t(page - 1)])[size_t(slot - 1)], sizeof e);
  *district = e.district;
  *parcel = e.parcel;
  land_number->assign(reinterpret_cast<const char*>(e.land_number + 1), e.land_number[0]);
  *area = e.area;
  return true;
}

int32_t BUFF_MEN_CNT() { return buffer().count; }

void BUFF_MEN_FINI() {
  Buffer& b = buffer();
  // Swapping with an empty vector also gives back the page table's memory, which clear() would
  // keep.
  std::vector<std::unique_ptr<Page>>().swap(b.pages);
  b.count = 0;
}

}  // namespace cadlist
