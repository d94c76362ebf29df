// The file format of sheet documents and form templates (docs/y4cdocio.md,
// "File format"): a header, the document's own records, then the pages
// with their items in list order, every record stored whole, little-endian.
#include <algorithm>
#include <cstring>

#include "model.h"

namespace qor::cda {

namespace {

// Turns a State into one byte string and back. Writing appends flat records through put() and
// length-prefixed texts through put_text(); reading takes them in the same order through a Reader
// that counts the bytes left, so serialise() with put_chart() and parse() with get_chart() must
// change together. parse() checks counts, item numbers and merged areas on the way in. It builds a
// separate State and hands it over once the last byte is used up, so a refused file leaves the
// caller's State as it was.
constexpr char kMagic[8] = {'Q', 'O', 'R', 'S', 'H', 'E', 'E', 'T'};
constexpr uint16_t kVersion = 1;

struct QOR_PACKED FileHead {
  char magic[8];
  uint16_t version;
  uint16_t head_size;
  uint32_t pages;
  uint8_t has_header_footer;
  uint8_t has_colours;
  int32_t current;
  uint8_t reserved[10];
};
QOR_RECORD(FileHead, 32);

struct QOR_PACKED PageHead {
  uint16_t items;
  uint16_t reserved;
};
QOR_RECORD(PageHead, 4);

struct QOR_PACKED ItemHead {
  uint8_t kind;
  uint8_t number;
  uint16_t reserved;
};
QOR_RECORD(ItemHead, 4);

struct QOR_PACKED ChartHead {
  int32_t left, top;
  uint16_t rows, columns;
  CdaLineAttr line;
  uint16_t merged;
  uint16_t reserved;
};
QOR_RECORD(ChartHead, 24);

struct QOR_PACKED AreaRec {
  uint16_t r1, c1, r2, c2;
};
QOR_RECORD(AreaRec, 8);

// Copies the bytes of the record as they lie in memory, so T must be a flat record without
// pointers, and its layout is the file's layout.
template <class T>
void put(std::string& out, const T& rec) {
  out.append(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// One length byte, then the text without a terminator. The text must be at most 255 bytes, the
// limit clip_text() keeps: a size of 256 would be written as 0 and the reader would lose its
// place.
void put_text(std::string& out, const std::string& s) {
  out.push_back(char(uint8_t(s.size())));
  out.append(s);
}

struct Reader {
  const uint8_t* p;
  size_t left;
  // Copies with memcpy because the record may start at an odd address in the data. T may also be
  // an array: parse() reads the 41-byte name this way, with sizeof giving the whole array. On
  // failure nothing is consumed.
  template <class T>
  bool get(T& rec) {
    if (left < sizeof rec) return false;
    std::memcpy(&rec, p, sizeof rec);
    p += sizeof rec;
    left -= sizeof rec;
    return true;
  }
  bool text(std::string& s) {
    if (left < 1) return false;
    size_t n = *p;
    // Both the length byte and the text must be there: with n = 5, six bytes have to be left.
    if (left < 1 + n) return false;
    s.assign(reinterpret_cast<const char*>(p + 1), n);
    p += 1 + n;
    left -= 1 + n;
    // A zero byte inside the text is refused, since copy_text_out() hands texts out as C strings,
    // which would end there.
    return s.find('\0') == std::string::npos;
  }
};

// The counts in the head are what get_chart() sizes its arrays from, so the arrays must have the
// sizes that rows() and cols() imply: rows x (columns + 1) vertical lines, (rows + 1) x columns
// horizontal lines and rows x columns cells.
void put_chart(std::string& out, const Chart& ch) {
  ChartHead h{};
  h.left = ch.left;
  h.top = ch.top;
  h.rows = uint16_t(ch.rows());
  h.columns = uint16_t(ch.cols());
  h.line = ch.line;
  h.merged = uint16_t(ch.merged.size());
  put(out, h);
  for (uint16_t v : ch.heights) put(out, v);
  for (uint16_t v : ch.widths) put(out, v);
  for (const CdaLineAttr& l : ch.vlines) put(out, l);
  for (const CdaLineAttr& l : ch.hlines) put(out, l);
  for (const Cell& c : ch.cells) {
    put(out, c.attr);
    put_text(out, c.text);
  }
  for (const Area& a : ch.merged)
    put(out, AreaRec{uint16_t(a.r1), uint16_t(a.c1), uint16_t(a.r2), uint16_t(a.c2)});
}

// Fills a chart that must come in empty, as merged areas are appended. On false the chart may be
// half filled; parse() then drops the whole State.
bool get_chart(Reader& in, Chart& ch) {
  ChartHead h;
  if (!in.get(h)) return false;
  if (h.rows > kMaxRows || h.columns > kMaxColumns) return false;
  ch.left = h.left;
  ch.top = h.top;
  ch.line = h.line;
  const size_t R = h.rows, C = h.columns;
  // The least the chart's rows and columns take: refused before anything
  // is made for them.
  const size_t least = (R + C) * 2 + (R * (C + 1) + (R + 1) * C) * sizeof(CdaLineAttr) +
                       R * C * (sizeof(CdaCellAttr) + 1);
  if (least > in.left) return false;
  ch.heights.resize(R);
  ch.widths.resize(C);
  ch.vlines.resize(R * (C + 1));
  ch.hlines.resize((R + 1) * C);
  ch.cells.resize(R * C);
  for (auto& v : ch.heights)
    if (!in.get(v)) return false;
  for (auto& v : ch.widths)
    if (!in.get(v)) return false;
  for (auto& l : ch.vlines)
    if (!in.get(l)) return false;
  for (auto& l : ch.hlines)
    if (!in.get(l)) return false;
  for (auto& c : ch.cells)
    if (!in.get(c.attr) || !in.text(c.text)) return false;
  // Areas lie inside the chart, span two cells or more and never meet.
  if (h.merged > R * C / 2) return false;
  // One mark per cell, row by row. Areas count from 1, so with 4 columns the cell at row 2, column
  // 3 has the mark (2 - 1) x 4 + 2 = 6. A mark already set means that two areas overlap.
  std::vector<uint8_t> taken(R * C, 0);
  for (uint16_t i = 0; i < h.merged; ++i) {
    AreaRec a;
    if (!in.get(a)) return false;
    if (a.r1 < 1 || a.c1 < 1 || a.r1 > a.r2 || a.c1 > a.c2 || a.r2 > R || a.c2 > C) return false;
    if (a.r1 == a.r2 && a.c1 == a.c2) return false;
    for (size_t r = a.r1; r <= a.r2; ++r)
      for (size_t c = a.c1; c <= a.c2; ++c) {
        uint8_t& t = taken[(r - 1) * C + (c - 1)];
        if (t) return false;
        t = 1;
      }
    ch.merged.push_back(Area{a.r1, a.c1, a.r2, a.c2});
  }
  return true;
}

}  // namespace

std::string serialise(const State& s) {
  std::string out;
  // Zeroed first, so that the reserved bytes go out as zeros.
  FileHead h{};
  std::memcpy(h.magic, kMagic, sizeof h.magic);
  h.version = kVersion;
  h.head_size = sizeof h;
  h.pages = uint32_t(s.pages.size());
  h.has_header_footer = s.header_footer ? 1 : 0;
  h.has_colours = s.colours ? 1 : 0;
  h.current = s.current;
  put(out, h);
  put(out, s.info);
  // A fixed field of 41 bytes: at most 40 of the name, then zeros, so the last byte is a
  // terminator.
  char name[41] = {};
  std::memcpy(name, s.name.data(), std::min<size_t>(s.name.size(), 40));
  out.append(name, sizeof name);
  if (s.header_footer) put(out, *s.header_footer);
  // 16 colours of 4 bytes.
  if (s.colours) out.append(reinterpret_cast<const char*>(s.colours->data()), 64);
  for (const auto& page : s.pages) {
    put(out, PageHead{uint16_t(page->items.size()), 0});
    for (const Item& it : page->items) {
      put(out, ItemHead{it.kind, it.number, 0});
      switch (it.kind) {
        case kCdaChart: put_chart(out, *it.chart); break;
        case kCdaText:
        case kCdaFreeCell:
          put(out, it.text_rec);
          put_text(out, it.text);
          break;
        case kCdaFigure: put(out, it.figure); break;
        case kCdaPicture:
          put(out, it.picture);
          put_text(out, it.text);
          break;
      }
    }
  }
  return out;
}

int32_t parse(const uint8_t* data, size_t size, State& out) {
  Reader in{data, size};
  FileHead h;
  if (!in.get(h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return kCdaBadData;
  // Tested before the head size, so a later version with a different head is reported as newer and
  // not as bad data.
  if (h.version > kVersion) return kCdaNewerVersion;
  if (h.version == 0 || h.head_size != sizeof h) return kCdaBadData;
  if (h.pages > uint32_t(kMaxPages) || h.has_header_footer > 1 || h.has_colours > 1)
    return kCdaBadData;
  State s;
  if (!in.get(s.info)) return kCdaBadData;
  char name[41];
  if (!in.get(name)) return kCdaBadData;
  s.name.assign(name, strnlen(name, 40));
  if (h.has_header_footer) {
    CdaHeaderFooter hf;
    if (!in.get(hf)) return kCdaBadData;
    s.header_footer = hf;
  }
  if (h.has_colours) {
    std::array<uint32_t, 16> t;
    if (!in.get(t)) return kCdaBadData;
    s.colours = t;
  }
  // Every page needs at least its head: a count beyond the bytes left is
  // refused before anything is made for it.
  if (size_t(h.pages) * sizeof(PageHead) > in.left) return kCdaBadData;
  s.pages.reserve(h.pages);
  for (uint32_t p = 0; p < h.pages; ++p) {
    PageHead ph;
    if (!in.get(ph)) return kCdaBadData;
    // The same test as for pages: every item takes at least its head.
    if (size_t(ph.items) * sizeof(ItemHead) > in.left) return kCdaBadData;
    auto page = std::make_shared<Page>();
    // Kind and number together form an item's entry. A repeated pair would leave item_index()
    // finding the first of the two. The table is made anew for each page, so numbers may recur on
    // other pages. It needs a row for every kind up to kCdaPicture.
    bool used[6][256] = {};
    for (uint16_t i = 0; i < ph.items; ++i) {
      ItemHead ih;
      if (!in.get(ih)) return kCdaBadData;
      if (ih.kind < kCdaChart || ih.kind > kCdaPicture || ih.number == 0) return kCdaBadData;
      if (used[ih.kind][ih.number]) return kCdaBadData;
      used[ih.kind][ih.number] = true;
      Item it;
      it.kind = ih.kind;
      it.number = ih.number;
      bool ok = false;
      switch (ih.kind) {
        case kCdaChart:
          it.chart = std::make_shared<Chart>();
          ok = get_chart(in, *it.chart);
          break;
        case kCdaText:
        case kCdaFreeCell: ok = in.get(it.text_rec) && in.text(it.text); break;
        case kCdaFigure: ok = in.get(it.figure); break;
        case kCdaPicture: ok = in.get(it.picture) && in.text(it.text); break;
      }
      if (!ok) return kCdaBadData;
      page->items.push_back(std::move(it));
    }
    s.pages.push_back(std::move(page));
  }
  // Bytes after the last page make the file bad.
  if (in.left != 0) return kCdaBadData;
  const int32_t n = int32_t(s.pages.size());
  const int32_t cur = h.current;
  // A stored page out of range is pulled in: with 3 pages, 7 becomes 3 and -1 becomes 1. Without
  // pages the clamp would have its bounds reversed, so that case gives 0 directly.
  s.current = n == 0 ? 0 : std::clamp(cur, 1, n);
  out = std::move(s);
  return 0;
}

}  // namespace qor::cda
