// The extension file and the joined print database, byte by byte (all
// little-endian, fixed records, no pointers). The rasteriser's reader reads
// the same layout.
//
// Extension file (".F01" .. ".F99"):
//   ExtHead (16 bytes), then records: RecHead (8 bytes: tag, 0, payload
//   length) followed by the payload of that tag, in the order written.
//
// Joined print database:
//   the drawing file as the manager wrote it (a multiple of 2048 bytes),
//   then the extension file's bytes, zeros up to the next multiple of 2048
//   less 32, then the JoinTrailer (32 bytes) as the file's last bytes. The
//   database stays a drawing file for DFACCESS (the pages it names lie
//   before the extension) and its length stays a multiple of 2048.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/record.h"

namespace y1cpdb {

constexpr char kExtMagic[8] = {'T', 'Q', 'D', 'E', 'X', 'T', '0', '1'};
constexpr char kJoinMagic[8] = {'T', 'Q', 'D', 'P', 'D', 'B', '0', '1'};

struct QOR_PACKED ExtHead {
  char magic[8];
  int32_t source_kind;
  int32_t reserved;
};
QOR_RECORD(ExtHead, 16);

enum Tag : int16_t {
  kLayer = 1, kSymbol = 2, kLinePattern = 3, kPaint = 4, kPen = 5, kFont = 6,
  kHoleFirst = 7, kHoleNext = 8, kHoleEnd = 9,
};

struct QOR_PACKED RecHead {
  int16_t tag;
  int16_t zero;
  int32_t length;  // payload bytes
};
QOR_RECORD(RecHead, 8);

struct QOR_PACKED LayerRec {
  int16_t layer;
  uint8_t rgb[3];
  uint8_t pad;
  double width;
  char name[256];  // zero-terminated code page 932
};
QOR_RECORD(LayerRec, 270);

struct QOR_PACKED SymbolRec {
  int32_t element;
  double ratio;
  int16_t slanted;
  double slant;
  double spacing;
};
QOR_RECORD(SymbolRec, 30);

struct QOR_PACKED LinePatternRec {
  int32_t element;
  int16_t count;
  double values[10];
};
QOR_RECORD(LinePatternRec, 86);

// Pens and paints alike.
struct QOR_PACKED PenRec {
  int16_t number;
  uint8_t rgb[3];
  uint8_t pad;
  double width;
  int32_t colour_no;
  int32_t width_no;
};
QOR_RECORD(PenRec, 22);

struct QOR_PACKED FontRec {
  int16_t font;
  char name[32];  // zero-terminated
};
QOR_RECORD(FontRec, 34);

// kHoleFirst / kHoleNext carry the boundary piece; kHoleEnd the same
// record with type 0 and zero values.
struct QOR_PACKED HoleRec {
  int32_t element;
  int16_t hole;
  int16_t type;
  double v[6];
};
QOR_RECORD(HoleRec, 56);

struct QOR_PACKED JoinTrailer {
  char magic[8];
  int64_t ext_offset;  // where the extension file's bytes begin
  int64_t ext_length;
  int64_t reserved;
};
QOR_RECORD(JoinTrailer, 32);

// ---- reading ---------------------------------------------------------------
struct Record {
  int16_t tag;
  std::vector<uint8_t> payload;
};
struct Extension {
  int32_t source_kind = 0;
  std::vector<Record> records;
};

// The extension of a joined print database (or of an extension file when
// `joined` is false), from a suite path. False for a file without one or
// with a damaged record.
bool read_extension(const std::string& path, bool joined, Extension* out);
// One text line per record ("pen 3 rgb 255 0 0 width 0.250 ..."), for
// dumps and tests.
std::string dump(const Extension& e);

}  // namespace y1cpdb
