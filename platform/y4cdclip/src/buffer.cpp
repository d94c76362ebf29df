// The private buffer's file format (buffer.h).
#include "buffer.h"

#include <cstring>

#include "qcore/record.h"

namespace y4cdclip {

namespace {

// All eight bytes are compared, the closing zero included.
constexpr char kMagic[8] = {'Q', 'C', 'D', 'C', 'L', 'I', 'P', 0};
constexpr uint16_t kVersion = 1;

// Written to the file as it lies in memory: 8 + 2 + 2 + 4 = 16 bytes, so the version is at offset
// 8 and the count at 12. A changed field changes the format.
struct QOR_PACKED Head {
  char magic[8];
  uint16_t version;
  uint16_t kind;
  uint32_t count;
};
QOR_RECORD(Head, 16);

// Packed to 2 + 2 + 60 + 1 = 65 bytes. The one-byte length is what limits a text to 255 bytes.
struct QOR_PACKED CellHead {
  uint16_t row, column;
  CdaCellAttr attr;
  uint8_t length;
};
QOR_RECORD(CellHead, 65);

template <class T>
void put(std::string& out, const T& rec) {
  out.append(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// Reads forward over a string it does not own, which must outlive it. A read that does not fit
// returns false and moves nothing, so `at` never passes the end and left() cannot wrap.
struct Reader {
  const std::string& s;
  size_t at = 0;
  size_t left() const { return s.size() - at; }
  template <class T>
  bool get(T& rec) {
    if (left() < sizeof rec) return false;
    std::memcpy(&rec, s.data() + at, sizeof rec);
    at += sizeof rec;
    return true;
  }
  bool bytes(size_t n, std::string& out) {
    if (left() < n) return false;
    out.assign(s, at, n);
    at += n;
    return true;
  }
};

}  // namespace

// Writes just the list that belongs to the kind; a kind other than 1 is written as items.
std::string serialise(const Buffer& b) {
  std::string out;
  Head h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.kind = uint16_t(b.kind);
  h.count = uint32_t(b.kind == 1 ? b.cells.size() : b.items.size());
  put(out, h);
  if (b.kind == 1) {
    for (const CellText& c : b.cells) {
      // The caller must keep the text within 255 bytes, or the length would wrap and no longer
      // match the bytes that follow.
      CellHead ch{c.row, c.column, c.attr, uint8_t(c.text.size())};
      put(out, ch);
      out.append(c.text);
    }
  } else {
    for (const std::string& im : b.items) {
      char n[4];
      qor::st_u32(n, uint32_t(im.size()));
      out.append(n, 4);
      out.append(im);
    }
  }
  return out;
}

// Builds into a local buffer and moves it out at the end, so `out` is unchanged on failure.
int32_t parse(const std::string& bytes, Buffer& out) {
  Reader in{bytes};
  Head h;
  if (!in.get(h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return kCdaBadData;
  // Tested before the kind and the entries, since a later version may lay those out differently.
  if (h.version > kVersion) return kCdaNewerVersion;
  if (h.version == 0 || (h.kind != 1 && h.kind != 2)) return kCdaBadData;
  Buffer b;
  b.kind = h.kind;
  if (h.kind == 1) {
    // Each entry takes its head at least: a count beyond the bytes is
    // refused before anything is made for it.
    if (size_t(h.count) > in.left() / sizeof(CellHead)) return kCdaBadData;
    b.cells.reserve(h.count);
    for (uint32_t i = 0; i < h.count; ++i) {
      CellHead ch;
      CellText c;
      if (!in.get(ch) || !in.bytes(ch.length, c.text)) return kCdaBadData;
      // Pasting hands the text on as a C string, which a zero byte would cut short.
      if (c.text.find('\0') != std::string::npos) return kCdaBadData;
      c.row = ch.row, c.column = ch.column, c.attr = ch.attr;
      b.cells.push_back(std::move(c));
    }
  } else {
    // Each item takes at least its 4-byte size: with 10 bytes left, a count of 3 is refused.
    if (size_t(h.count) > in.left() / 4) return kCdaBadData;
    b.items.reserve(h.count);
    for (uint32_t i = 0; i < h.count; ++i) {
      uint32_t n;
      std::string im;
      if (!in.get(n) || !in.bytes(n, im)) return kCdaBadData;
      b.items.push_back(std::move(im));
    }
  }
  // Bytes after the last entry also make the buffer damaged.
  if (in.left() != 0) return kCdaBadData;
  out = std::move(b);
  return 0;
}

}  // namespace y4cdclip
