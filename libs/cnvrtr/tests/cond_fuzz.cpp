// Fuzz target over the readers of user files of the converter core: the
// DXF output and input condition files and the symbol sheets. The first
// byte picks the reader (0 DXFOUT.XXX, 1 DXFIN.XXX, 2 a symbol sheet); the
// rest is the file.
//
// Condition files are parsed as they come (any size but the exact one is
// refused) and again cut or padded to the exact size, so that the content
// checks see every mutation; then the records are used as their readers
// use them, and a count beyond its table stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cnvrtr/dxf_cond.h"
#include "symbseat/sheet_reader.h"

namespace {

using namespace cnvrtr;

void require(bool ok) {
  if (!ok) std::abort();
}

// A length-prefixed field as its readers take it: at most its capacity.
size_t text_len(const uint8_t* field, size_t size) { return field[0] < size - 1 ? field[0] : size - 1; }

void use_dxfout(const dxfout::Block& b) {
  require(b.lknd.TblMax >= 0 && b.lknd.TblMax <= dxfout::kLkndMax);
  require(b.layr.TblMax >= 0 && b.layr.TblMax <= dxfout::kLayrMax);
  require(b.font.TblMax >= 0 && b.font.TblMax <= dxfout::kFontMax);
  require(b.prim.OutPrm[10] <= 1 && b.prim.OutPrm[11] == b.prim.OutPrm[10]);
  volatile size_t sum = 0;
  for (int i = 0; i < b.lknd.TblMax; ++i) sum = sum + text_len(b.lknd.tbl[i].Lstyl, sizeof b.lknd.tbl[i].Lstyl);
  for (int i = 0; i < b.font.TblMax; ++i) {
    const dxfout::FontTbl& f = b.font.tbl[i];
    sum = sum + text_len(f.Styl, sizeof f.Styl) + text_len(f.Han, sizeof f.Han) + text_len(f.Zen, sizeof f.Zen);
  }
}

void use_dxfin(const dxfin::File& f, const uint8_t* data, size_t size) {
  require(f.lknd.TblMax >= 0 && f.lknd.TblMax <= dxfin::kLkndMax);
  require(f.layr.TblMax >= 0 && f.layr.TblMax <= dxfin::kLayrMax);
  require(f.font.TblMax >= 0 && f.font.TblMax <= dxfin::kFontMax);
  // A look-up key from the tail of the input, at most one long text.
  const size_t n = size < 255 ? size : 255;
  const std::string key = dxfin::upper_key(std::string_view(reinterpret_cast<const char*>(data + size - n), n));
  volatile int found = 0;
  for (int i = 0; i < f.layr.TblMax; ++i) found = found + dxfin::layer_matches(key, f.layr.tbl[i]);
  if (f.layr.TblMax > 0) {
    const dxfin::LayrTbl& first = f.layr.tbl[0];
    const std::string own(reinterpret_cast<const char*>(first.Gasou + 1), text_len(first.Gasou, sizeof first.Gasou));
    require(dxfin::layer_matches(dxfin::upper_key(own), first));
  }
}

void fuzz_dxfout(const uint8_t* data, size_t size) {
  auto b = std::make_unique<dxfout::Block>();
  if (dxfout::parse(data, size, *b)) {
    require(size == dxfout::kFileSize);
    use_dxfout(*b);
  }
  std::vector<uint8_t> exact(dxfout::kFileSize, 0);
  std::memcpy(exact.data(), data, size < exact.size() ? size : exact.size());
  require(dxfout::parse(exact.data(), exact.size(), *b));
  use_dxfout(*b);
}

void fuzz_dxfin(const uint8_t* data, size_t size) {
  auto f = std::make_unique<dxfin::File>();
  if (dxfin::parse(data, size, *f)) {
    require(size == dxfin::kFileSize);
    use_dxfin(*f, data, size);
  }
  std::vector<uint8_t> exact(dxfin::kFileSize, 0);
  // The layer table is where the content is: the input lands at its start.
  const size_t at = offsetof(dxfin::File, layr);
  std::memcpy(exact.data() + at, data, size < exact.size() - at ? size : exact.size() - at);
  require(dxfin::parse(exact.data(), exact.size(), *f));
  use_dxfin(*f, data, size);
}

// A sheet: two bytes give the index file's length, the index follows, the
// rest is the data file. Every walk and primitive run must end within the
// records the files can hold.
void fuzz_sheet(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const size_t want = size_t(data[0]) | size_t(data[1]) << 8;
  data += 2;
  size -= 2;
  const size_t idx_size = want < size ? want : size;
  symbseat::MemorySource src(data, idx_size, data + idx_size, size - idx_size);
  symbseat::Sheet sheet;
  SEAT_CURSOR cur{};
  sheet.open(&cur, &src, "FUZZSEAT");
  std::vector<int16_t> numbers;
  symbseat::SymbolHead head{};
  int16_t no = 0;
  int steps = 0;
  for (sheet.first(&cur, &no, &head); no != -1; sheet.next(&cur, &no, &head)) {
    require(++steps <= 40000);
    require(head.name[0] <= kSeatNameMax);
    if (numbers.size() < 64) numbers.push_back(no);
  }
  for (int16_t extra : {int16_t(0), int16_t(1), int16_t(-1), int16_t(32767), sheet.max_number()}) numbers.push_back(extra);
  for (int16_t n : numbers) {
    if (!sheet.found(&cur, n, &head)) continue;
    require(head.name[0] <= kSeatNameMax);
    PRM_REC prm{};
    int prims = 0;
    while (sheet.get_prm(&cur, &prm)) require(++prims <= 40000);
    uint8_t name[17] = {};
    if (sheet.name_get(&cur, n, name)) {
      require(name[0] <= kSeatNameMax);
      sheet.name_search(&cur, name);
    }
  }
  sheet.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t pick = data[0] % 3;
  ++data;
  --size;
  switch (pick) {
    case 0: fuzz_dxfout(data, size); break;
    case 1: fuzz_dxfin(data, size); break;
    case 2: fuzz_sheet(data, size); break;
  }
  return 0;
}
