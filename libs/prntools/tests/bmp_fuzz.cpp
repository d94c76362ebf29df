// Fuzz target over the bitmap readers: arbitrary bytes as a bitmap file,
// read whole, as a description and a colour table, cropped, and pasted into
// a small page of each depth. Every answer is either 0 or a code; a read
// that succeeds must hold its whole image.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "prntools/bitmap.h"
#include "qcore/paths.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// The pages, made once through the writer and put back before every paste
// with a plain write (the writer syncs, which would slow every input).
std::string g_pages[3];

void make_page(int slot, int bits) {
  TqdBmpDesc d{};
  d.header = {40, 37, 5, 1, static_cast<uint16_t>(bits), 0, 0, 0, 0, bits <= 8 ? 2u : 0u, 0};
  d.table[1] = {255, 255, 255, 0};
  TqdMemBitmap* m = nullptr;
  require(TqdBmp_CreateMem(&d, &m) == 0);
  require(TqdBmp_WriteFile(&m->desc, m->bits, "B:\\PAGE.BMP") == 0);
  TqdBmp_DeleteMem(m);
  std::ifstream in(qor::host_path("B:\\PAGE.BMP").path, std::ios::binary);
  g_pages[slot].assign(std::istreambuf_iterator<char>(in), {});
}

void page(int slot) {
  std::ofstream out(qor::host_path("B:\\PAGE.BMP").path, std::ios::binary | std::ios::trunc);
  out.write(g_pages[slot].data(), static_cast<std::streamsize>(g_pages[slot].size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = "/tmp/bmpfuzz.XXXXXX";
  const char* dir = ::mkdtemp(tmpl.data());
  require(dir != nullptr);
  qor::Workspace::open(std::filesystem::path(dir) / "ws");
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  make_page(0, 1);
  make_page(1, 8);
  make_page(2, 24);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(qor::host_path("B:\\IN.BMP").path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  if (TqdBmp_ReadWhole("B:\\IN.BMP", &px, &d) == 0) {
    const int64_t need = TqdBmp_RowBytes(d.header.width, d.header.bit_count) * d.header.height * d.header.planes;
    require(need > 0 && static_cast<size_t>(need) <= size);
    volatile uint8_t last = px[need - 1];
    (void)last;
    TqdBmp_Free(px);
  }
  TqdBmp_ReadDesc("B:\\IN.BMP", &d);
  TqdRgbQuad table[256];
  const int32_t bytes = TqdBmp_ReadColourTable("B:\\IN.BMP", nullptr);
  require(bytes <= 1024);
  TqdBmp_ReadColourTable("B:\\IN.BMP", table);
  const TqdPoint from{-3, 2}, to{40, 1};
  TqdBmp_Crop("B:\\OUT.BMP", &from, &to, "B:\\IN.BMP");
  for (int slot = 0; slot < 3; ++slot) {
    page(slot);
    const TqdPoint pos{-2, 1};
    const TqdRgbQuad white{255, 255, 255, 0};
    TqdBmp_PasteFile("B:\\PAGE.BMP", &pos, "B:\\IN.BMP", nullptr, nullptr, (size & 1) ? &white : nullptr, nullptr, 0);
  }
  return 0;
}
