// The header and footer of a page: title, subtitle, page number and date,
// each left, centred or right in one of four bands; page texts with "$N"
// and "$C"; two-up sheets with a page number in each half.
#include <cmath>
#include <cstring>
#include <string>

#include "measure.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/y4shtgfx.h"

using namespace shtgfx;

namespace {

// One of the four entries to place. A band above 3 or a pos above 2 matches no pass of the drawing
// loop, so such an item is not drawn.
struct Item {
  bool on = false;
  std::string text;
  uint8_t pos = 0, band = 0;
  char face[33] = {};
  uint8_t style = 0;
  uint16_t size = 0, spacing = 0;
  uint32_t colour = 0;
  bool page = false;
};

Item item_of(uint8_t on, const char* text, uint8_t h, uint8_t v, const CdaHfFont& f, bool page) {
  Item it;
  it.on = on == 1;
  // The stored text may fill all 40 bytes without a terminator, hence the bounded length.
  it.text.assign(text, strnlen(text, 40));
  it.pos = h, it.band = v;
  // The 33rd byte stays zero from the initialiser and ends the name.
  std::memcpy(it.face, f.face, 32);
  it.style = f.style, it.size = f.size;
  // Low byte first: the bytes 0x2C, 0x01 give 300.
  it.spacing = uint16_t(f.extra[0] | f.extra[1] << 8);
  it.colour = f.colour;
  it.page = page;
  return it;
}

// Replaces only the first occurrence. The mark must be two characters long, as the 2 below is its
// length; a text without it stays as it is.
void replace_first(std::string& s, const char* what, int64_t n) {
  size_t at = s.find(what);
  if (at != std::string::npos) s.replace(at, 2, std::to_string(n));
}

struct Box {
  int32_t l, t, r, b;
};

// Width of a text at the reference zoom, back in 0.1 mm.
int32_t measure(const Item& it, const std::string& text) {
  // A fixed zoom makes the width independent of the zoom being drawn at.
  FontSpec f = font_spec(it.face, -ptToDot(12.5, it.size), it.style, 1, 0, 0);
  int32_t gap = ptToDot(12.5, it.spacing);
  double w = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = char_len(text, i);
    // Each character is rounded by itself before the spacing is added, so the sum is in whole
    // dots.
    w += std::lround(char_advance(f, std::string_view(text).substr(i, n))) + gap;
    i += n;
  }
  return DotTomm(12.5, int32_t(w), nullptr);
}

}  // namespace

// Builds the four items and the page texts first, then fills the bands position by position. The
// negated zoom test also turns away a NaN.
extern "C" void DspHeaderFooter(SHTDC dc, GfxContext* context, int32_t mode, const double* zoom, CdaDoc* doc) {
  if (!dc || !context || !zoom || !(*zoom > 0) || *zoom > 1000) return;
  CdaDocInf inf{};
  CdaHeaderFooter hf{};
  int32_t c = 0;
  if (CdaGetDocInf(doc, &inf) != 0 || CdaGetDocHeaderFooter(doc, &hf) != 0 || CdaGetCurPage(doc, &c) != 0) return;
  const int64_t s = hf.first_page;
  // The current page counts from first_page: with 5, page 1 shows 5. With -1, pages 1 and 2 give
  // -1 and 0 and get no header or footer at all, and page 3 shows 1.
  if (c + s - 1 < 1) return;
  Port& port = *static_cast<Port*>(dc);
  int32_t px = 0, py = 0;
  if (mode == kModePrinter) {
    DotTomm(*zoom, port.physical_offset_x(), &px);
    DotTomm(*zoom, port.physical_offset_y(), &py);
  } else if (mode == kModeScreenOffset) {
    px = py = 50;
  }
  const int32_t W = inf.paper_width, H = inf.paper_height;
  // B lies between the margins and the header and footer distances. E has the same sides but
  // reaches out to the paper's edges: for a height of 2970 it runs from 50 to 2920, or from 0 to
  // 2870 when py is 50.
  const Box B{inf.margin_left - px, hf.header_distance - py, W - inf.margin_right - px, H - hf.footer_distance - py};
  const Box E = py != 0 ? Box{B.l, 0, B.r, H - 2 * py} : Box{B.l, 50, B.r, H - 50};
  const bool two_up = inf.booklet == 1;

  Item items[4] = {
      item_of(hf.title_on, hf.title, hf.title_h, hf.title_v, hf.title_font, false),
      item_of(hf.subtitle_on, hf.subtitle, hf.subtitle_h, hf.subtitle_v, hf.subtitle_font, false),
      item_of(hf.page_on, hf.page_format, hf.page_h, hf.page_v, hf.page_font, true),
      item_of(hf.date_on, hf.date, hf.date_h, hf.date_v, hf.date_font, false),
  };
  int32_t pages = 0;
  CdaGetPageCount(doc, &pages);
  std::string page_text[2];
  {
    std::string t = items[2].text;
    if (!two_up) {
      replace_first(t, "$N", c + s - 1);
      replace_first(t, "$C", hf.page_count ? hf.page_count : pages);
      page_text[0] = t;
    } else {
      replace_first(t, "$C", hf.page_count ? int64_t(hf.page_count) : 2 * int64_t(pages));
      page_text[0] = page_text[1] = t;
      // Each sheet carries two numbers: sheet 3 with first_page 1 shows 5 and 6. The total above
      // is doubled for the same reason, unless the document sets its own.
      replace_first(page_text[0], "$N", 2 * int64_t(c) + s - 2);
      replace_first(page_text[1], "$N", 2 * int64_t(c) + s - 1);
    }
  }

  // the text box of an item in the band, and its vertical alignment
  auto band_box = [&](const Item& it, Box box, uint8_t& v_align) {
    // 25.4 / 72 is millimetres per point, so a size in tenths of a point gives tenths of a
    // millimetre: 100 becomes 35.
    const int32_t d = int32_t(std::lround(it.size * 25.4 / 72));
    // Bands 0 and 1 shift the whole box by one text height, up or down; bands 2 and 3 keep the
    // sides and take top and bottom from E.
    switch (it.band) {
      case 0: box.t -= d, box.b -= d, v_align = 0; break;
      case 1: box.t += d, box.b += d, v_align = 2; break;
      case 2: box = {box.l, E.t, box.r, E.b}, v_align = 0; break;
      default: box = {box.l, E.t, box.r, E.b}, v_align = 2; break;
    }
    return box;
  };
  auto draw = [&](const Item& it, const std::string& text, const Box& box, uint8_t h_align, uint8_t v_align) {
    Text_Out_Ap(&context->tools, dc, mode, *zoom, it.face, it.spacing, it.size, context->monochrome ? 0 : it.colour,
                it.style, kDirHorizontal, h_align, v_align, 0, box.l, box.t, box.r, box.b, text.c_str());
    // The drawn width comes from the start and end that the text call leaves in the tools, so it
    // must be read before anything else is drawn.
    return DotTomm(*zoom, std::abs(context->tools.end_x - context->tools.start_x), nullptr);
  };
  // draws an item; answers the width the box's edge moves by (-1 for a
  // two-up page number, which moves no edge)
  auto draw_item = [&](const Item& it, const Box& box, uint8_t h_align) -> int32_t {
    uint8_t v = 0;
    Box tb = band_box(it, box, v);
    if (!it.page) return draw(it, it.text, tb, h_align, v);
    if (!two_up) return draw(it, page_text[0], tb, h_align, v);
    Box first = tb, second = tb;
    bool swap = false;
    // Landscape sheets are halved side by side, others one above the other. Only side by side can
    // the writing order put the second number in the first half.
    if (inf.landscape) {
      const int32_t mid = (tb.l + tb.r) / 2;
      first.r = mid, second.l = mid;
      swap = inf.writing_order > 1;
    } else {
      const int32_t mid = (tb.t + tb.b) / 2;
      first.b = mid - hf.footer_distance, second.t = mid;
    }
    draw(it, page_text[swap ? 1 : 0], first, h_align, v);
    draw(it, page_text[swap ? 0 : 1], second, h_align, v);
    return -1;
  };

  for (uint8_t band = 0; band < 4; ++band) {
    for (uint8_t pos = 0; pos < 3; ++pos) {
      Box box = B;
      auto wanted = [&](const Item& it) { return it.on && it.band == band && it.pos == pos; };
      if (pos == 2) {
        // Drawn from the last item back, each moving the right edge inwards, so the items still
        // read in array order. With the edge at 2000, a text 300 wide moves it to 1680.
        for (int i = 3; i >= 0; --i)
          if (wanted(items[i]))
            if (int32_t w = draw_item(items[i], box, 2); w >= 0) box.r -= w + 20;
        continue;
      }
      if (pos == 1) {
        // The group is centred as a whole: with sides 200 and 1900 and a total of 300, the left
        // edge becomes 1050 - 150 = 900. The items then follow each other from there, as in the
        // left position.
        int64_t T = 0;
        for (const Item& it : items)
          if (wanted(it)) T += measure(it, it.page ? page_text[0] : it.text);
        box.l = int32_t((int64_t(B.l) + B.r) / 2 - T / 2);
      }
      for (const Item& it : items)
        if (wanted(it))
          if (int32_t w = draw_item(it, box, 0); w >= 0) box.l += w + 20;
    }
  }
}
