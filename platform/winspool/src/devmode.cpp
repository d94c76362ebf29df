// The DEVMODE of our printers: defaults, adaptation and the paper size.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "winspool/winspool.h"
#include "winspool_internal.h"

namespace {

// Width never exceeds height in these rows; turning for landscape is left to WspPaperSize.
struct Paper {
  int16_t code, width, height;  // 0.1 mm, portrait
};
constexpr Paper kPapers[] = {
    {WSP_PAPER_LETTER, 2159, 2794}, {WSP_PAPER_A3, 2970, 4200}, {WSP_PAPER_A4, 2100, 2970},
    {WSP_PAPER_A5, 1480, 2100},     {WSP_PAPER_B4, 2570, 3640}, {WSP_PAPER_B5, 1820, 2570},
};

// Null for a code without a row, which includes WSP_PAPER_USER; callers then choose their own
// fallback.
const Paper* named(int16_t code) {
  for (const auto& p : kPapers)
    if (p.code == code) return &p;
  return nullptr;
}

}  // namespace

extern "C" {

int32_t WspGetDefaultDevMode(const char* printer, WspDevMode* out) {
  std::string port;
  if (out == nullptr || !wsp::find_printer(printer, port)) return -1;
  // Built zeroed and copied out at the end, so the reserved bytes are 0 and a failed call leaves
  // `out` untouched.
  WspDevMode dm{};
  dm.size = sizeof dm;
  dm.fields = WSP_DM_ORIENTATION | WSP_DM_PAPERSIZE;
  dm.orientation = WSP_PORTRAIT;
  dm.paper_size = WSP_PAPER_A4;
  dm.paper_width = 2100;
  dm.paper_length = 2970;
  dm.resolution = 72;
  wsp::put_text(dm.device_name, sizeof dm.device_name, printer);
  *out = dm;
  return 0;
}

int32_t WspAdaptDevMode(const char* printer, WspDevMode* dm) {
  std::string port;
  if (dm == nullptr || !wsp::find_printer(printer, port)) return -1;
  // Cleared first so that nothing of a longer former name remains behind the new one.
  std::memset(dm->device_name, 0, sizeof dm->device_name);
  wsp::put_text(dm->device_name, sizeof dm->device_name, printer);
  dm->size = sizeof *dm;
  dm->resolution = 72;
  if (dm->orientation != WSP_LANDSCAPE) dm->orientation = WSP_PORTRAIT;
  // Has to come before the lookup, as the user size has no row. With a width or length of 0 it
  // falls through and becomes A4, 2100 x 2970.
  if (dm->paper_size == WSP_PAPER_USER && dm->paper_width > 0 && dm->paper_length > 0) return 0;
  const Paper* p = named(dm->paper_size);
  if (p == nullptr) p = named(WSP_PAPER_A4);
  dm->paper_size = p->code;
  dm->paper_width = p->width;
  dm->paper_length = p->height;
  return 0;
}

void WspSetSheetPaper(WspDevMode* dm, int32_t kind) {
  if (dm == nullptr) return;
  // Takes length before width, the reverse of the table: kind 2 is 2794 long and 3810 wide.
  auto user = [&](int16_t length, int16_t width) {
    dm->paper_size = WSP_PAPER_USER;
    dm->paper_length = length;
    dm->paper_width = width;
    dm->fields |= WSP_DM_PAPERSIZE | WSP_DM_PAPERLENGTH | WSP_DM_PAPERWIDTH;
  };
  // Hides the lookup function of the same name. The lengths keep their old values here;
  // WspAdaptDevMode fills them, and WspPaperSize reads the table instead.
  auto named = [&](int16_t size) {
    dm->paper_size = size;
    dm->fields |= WSP_DM_PAPERSIZE;
  };
  switch (kind) {
    case 1: user(2794, 2540); break;
    case 2: user(2794, 3810); break;
    case 3: user(3048, 3810); break;
    case 13: named(WSP_PAPER_A3); break;
    case 14: named(WSP_PAPER_A4); break;
    case 15: named(WSP_PAPER_A5); break;
    case 24: named(WSP_PAPER_B4); break;
    case 25: named(WSP_PAPER_B5); break;
    default: break;
  }
}

void WspPaperSize(const WspDevMode* dm, int32_t* width, int32_t* height) {
  // A4 stands for a null DEVMODE and for an unknown paper code. Landscape swaps the pair, so A4
  // gives 2970 x 2100.
  int32_t w = 2100, h = 2970;
  if (dm != nullptr) {
    if (dm->paper_size == WSP_PAPER_USER && dm->paper_width > 0 && dm->paper_length > 0) {
      w = dm->paper_width;
      h = dm->paper_length;
    } else if (const Paper* p = named(dm->paper_size)) {
      w = p->width;
      h = p->height;
    }
    if (dm->orientation == WSP_LANDSCAPE) std::swap(w, h);
  }
  if (width) *width = w;
  if (height) *height = h;
}

}  // extern "C"
