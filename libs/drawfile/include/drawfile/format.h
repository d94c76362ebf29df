// The paged drawing file: one definition of every record of the container
// and of the tables kept in it. The drawing-file access library and the
// drawing-database engine both stand on these definitions.
//
// A drawing file is a sequence of 2048-byte pages. Page 0 holds the header
// block, the version stamp, the area table and the other page-0 records;
// pages 1..M are the page map; every other page belongs to one storage
// area. All integers are little-endian, reals IEEE doubles, text code page
// 932 blank padded in fixed fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qcore/record.h"

namespace drawfile {

inline constexpr size_t kPageSize = 2048;
inline constexpr uint32_t kMaxMapPages = 32768;    // pages that take part in the map
inline constexpr uint32_t kMaxStorePages = 32776;  // pages the dirty set covers
inline constexpr uint32_t kMapEntriesPerPage = 512;

// Capacities of the size classes.
inline constexpr uint16_t capacity_of_class(int size_class) {
  return size_class == 0 ? 4000 : size_class == 1 ? 8000 : 32000;
}
// Number of map pages for a capacity: ceil(capacity / 512).
inline constexpr uint32_t map_pages_for(uint32_t capacity) { return (capacity + 511) / 512; }
// Pages of a new file: header, map pages, nine zero pages.
inline constexpr uint32_t new_file_pages(int size_class) {
  return 1 + map_pages_for(capacity_of_class(size_class)) + 9;
}

// Storage areas (map entry area byte).
enum Area : uint8_t {
  kAreaViewField = 0,
  kAreaLayer = 1,
  kAreaAttr = 2,
  kAreaElem = 3,
  kAreaTable = 4,  // directory pages and fixed pages, addressed physically
  kAreaFree = 5,
  kAreaLink = 6,
  kAreaExData = 7,  // stored as area 4 with used mark 255 and logical page > 0
  kAreaCount = 8,
};

// ---------------------------------------------------------------- page map

struct QOR_PACKED MapEntry {
  uint8_t used;      // 255 on every entry written after creation
  uint8_t area;
  uint16_t logical;  // logical page within the area
};
QOR_RECORD(MapEntry, 4);

// ------------------------------------------------------------ area table

struct QOR_PACKED AreaDesc {
  uint16_t first;     // first directory page (physical)
  uint16_t run;       // directory pages that follow one after the other
  int32_t count;      // highest id given out
  uint16_t end_page;  // logical page of the next free byte of the area
  uint16_t end_off;   // offset 1..2048 of that byte
};
QOR_RECORD(AreaDesc, 12);

inline constexpr int32_t kCloseMark = -601001;

struct QOR_PACKED AreaTable {
  uint16_t capacity;
  AreaDesc vfield;  // area 0 directory
  AreaDesc layer;   // area 1 directory
  AreaDesc attr;    // area 2 directory
  AreaDesc elem;    // area 3 directory
  AreaDesc mode;    // only `first` is used: the mode-information page
  int32_t close_mark;
  AreaDesc print;   // print conditions: first page, 8 pages, count 4096, defined flag in end_page
  int32_t reserved;
};
QOR_RECORD(AreaTable, 82);
QOR_OFFSET(AreaTable, elem, 38);
QOR_OFFSET(AreaTable, close_mark, 62);

// ------------------------------------------------------------ page 0 layout

inline constexpr size_t kHeaderOff = 0;        // HeaderBlock
inline constexpr size_t kStampOff = 382;       // VersionStamp
inline constexpr size_t kAreaTableOff = 512;   // AreaTable
inline constexpr size_t kExDescOff = 594;      // AreaDesc of the extended-data tables
inline constexpr size_t kLayerDispOff = 1022;  // layer-display record of the engine (257 bytes, 1022-1278)
inline constexpr size_t kImageOff = 1620;      // ImageBlock
inline constexpr size_t kOrgNameOff = 1920;    // OrgFileRecord

struct QOR_PACKED VersionStamp {
  int32_t value;
  uint8_t len;
  char text[4];
};
QOR_RECORD(VersionStamp, 9);

inline constexpr int32_t kStampCurrent = 20011101;
inline constexpr int32_t kStampPrevious = 20010501;

struct QOR_PACKED Ymd {
  int16_t year, month, day;
};
QOR_RECORD(Ymd, 6);

struct QOR_PACKED HeaderBlock {
  int16_t version;
  char sysname[16];
  int16_t sysno;
  char pname[16];
  int16_t pno;
  char unused38[16];
  char selname[16];
  Ymd make;
  Ymd edit;
  double pframe[4];
  double psize[4];
  char msg[60];
  char gname[11][16];
};
QOR_RECORD(HeaderBlock, 382);
QOR_OFFSET(HeaderBlock, make, 70);
QOR_OFFSET(HeaderBlock, pframe, 82);
QOR_OFFSET(HeaderBlock, msg, 146);
QOR_OFFSET(HeaderBlock, gname, 206);

inline constexpr int32_t kImageMark = 19960410;

struct QOR_PACKED ImageBlock {
  uint8_t present;
  char name[257];
  int32_t pos1;
  int32_t pos2;
  uint8_t flags[4];
  int16_t pasted;
  uint8_t further[24];
  int32_t mark;
};
QOR_RECORD(ImageBlock, 300);
QOR_OFFSET(ImageBlock, pasted, 270);
QOR_OFFSET(ImageBlock, mark, 296);

inline constexpr int32_t kOrgNameMark = 19940405;

struct QOR_PACKED OrgFileRecord {
  int32_t mark;
  int16_t zero;
  uint8_t len;
  char name[80];
  uint8_t pad[41];
};
QOR_RECORD(OrgFileRecord, 128);

// -------------------------------------------------------------- directories

// Geometry of one table directory: entry size, entries a page (the last
// one is the link slot) and the table's link-slot style.
enum class LinkStyle : uint8_t { Elements, Attributes, Layers, ViewFields, ExData };

struct DirGeometry {
  uint16_t entry_size;
  uint16_t per_page;  // E: ids that are multiples of E are never given out
  LinkStyle style;
};
inline constexpr DirGeometry kElemDir{16, 128, LinkStyle::Elements};
inline constexpr DirGeometry kAttrDir{8, 256, LinkStyle::Attributes};
inline constexpr DirGeometry kLayerDir{8, 256, LinkStyle::Layers};
inline constexpr DirGeometry kVFieldDir{8, 256, LinkStyle::ViewFields};
inline constexpr DirGeometry kExDataDir{14, 146, LinkStyle::ExData};

// Element directory entry.
struct QOR_PACKED PrmEntry {
  int32_t id;
  uint16_t page;   // logical page in area 3; 0 = no element
  uint16_t off;    // 1..2048
  uint16_t len;
  uint8_t deleted;
  uint8_t written;  // 1 once the entry was written by the library
  int8_t kind;
  int16_t layer;
  uint8_t b15;
};
QOR_RECORD(PrmEntry, 16);

// Extended-data directory entry.
struct QOR_PACKED ExdEntry {
  int32_t id;
  uint16_t page;  // logical page in area 7
  uint16_t off;
  uint16_t len;
  uint8_t deleted;
  uint8_t kind;
  int16_t number;
};
QOR_RECORD(ExdEntry, 14);

// Attribute directory entry.
struct QOR_PACKED AttrDirEntry {
  uint16_t number;
  uint8_t kind;  // 1 point .. 6 arrow
  uint8_t len;
  uint16_t page;
  uint16_t off;
};
QOR_RECORD(AttrDirEntry, 8);

// Layer directory entry. The engine takes an entry for a layer only with
// its own id and the marker: a writer that leaves them 0 makes layers the
// engine (and so every task and the DXF writer) does not see.
inline constexpr uint16_t kLayerEntryMark = 0xEEEE;
struct QOR_PACKED LayerDirEntry {
  uint16_t index;  // the entry's own id
  int16_t layer;   // negative: deleted
  uint16_t mark;   // kLayerEntryMark
  uint16_t next;   // id of the next layer in ascending order; 0 = last
};
QOR_RECORD(LayerDirEntry, 8);

// View-field directory entry.
struct QOR_PACKED VFieldDirEntry {
  int16_t number;  // n defined, -n default or cleared, 0 deleted
  char key1;       // first character of the name
  char key4;       // fourth character of the name
  uint16_t presence;  // 0 ends the directory for readers
  uint16_t unused6;
};
QOR_RECORD(VFieldDirEntry, 8);

// ------------------------------------------------------------ table records

struct QOR_PACKED LayerRecord {
  int16_t layer;
  char name[16];
  int16_t v1;
  int16_t v2;
  double block[9];  // ox, oy, sx, sy, angle, kx, ky, tx, ty
};
QOR_RECORD(LayerRecord, 94);

struct QOR_PACKED VFieldRecord {
  int16_t number;
  char name[16];
  uint8_t block[72];  // origin x, y, scale x, y, angle, three reals, two floats
};
QOR_RECORD(VFieldRecord, 90);
inline constexpr int kVFieldsPerPage = 22;

inline constexpr int32_t kAttrStamp = 20011101;
inline constexpr int32_t kArrowStamp = 20040210;

enum AttrKind : uint8_t { kAttPoint = 1, kAttLine = 2, kAttFace = 3, kAttSymb = 4, kAttMark = 5, kAttArrow = 6 };

struct QOR_PACKED AttPoint {
  int16_t old_pen;
  int32_t stamp;
  int16_t pen;
};
QOR_RECORD(AttPoint, 8);

struct QOR_PACKED AttLine {
  int16_t old_pen;
  int16_t old_kind;
  double old_vals[3];
  int32_t stamp;
  int16_t pen;
  int16_t kind;
  uint8_t nseg;
  uint16_t segs[10];  // hundredths
  int16_t name_no;
};
QOR_RECORD(AttLine, 59);

struct QOR_PACKED AttFace {
  int16_t old_v1, old_v2;
  int32_t stamp;
  int16_t v1, v2;
};
QOR_RECORD(AttFace, 12);

struct QOR_PACKED AttSymb {
  int16_t old_pen;
  int16_t old_font;
  double old_size;
  int32_t stamp;
  int16_t pen;
  int16_t font;
  double size;
  uint16_t ratio;    // hundredths
  uint16_t slant;    // hundredths
  uint8_t base;
  uint16_t spacing;  // hundredths
};
QOR_RECORD(AttSymb, 35);

struct QOR_PACKED AttMark {
  int16_t old_pen;
  int16_t old_mark;
  double old_size;
  int32_t stamp;
  int16_t pen;
  int16_t mark;
  double size;
};
QOR_RECORD(AttMark, 28);

struct QOR_PACKED AttArrow {
  int16_t old_kind;
  int16_t old_pos;
  double old_size;
  int32_t stamp;
  int16_t s_kind;
  int16_t s_pos;
  double s_size;
  int16_t e_kind;
  int16_t e_pos;
  double e_size;
};
QOR_RECORD(AttArrow, 40);

// Extended-data record kinds.
enum ExKind : uint8_t {
  kExColor = 1,
  kExPen = 2,
  kExName = 3,
  kExLayer = 4,
  kExLayGrp = 5,
  kExLine = 6,
  kExWidth = 7,
  kExStr = 8,
  kExFont = 9,
  kExLink = 14,
  kExLayerEx = 15,
  kExPrimHead = 16,
  kExBody = 18,
  kExAny = 99,
};
// Fixed record length of a kind; 0 for variable or unset.
inline constexpr int ex_record_length(int kind) {
  switch (kind) {
    case 1: case 2: case 5: return 4;
    case 3: return 260;
    case 4: return 11;
    case 6: return 45;
    case 7: return 5;
    case 9: return 23;
    case 14: return 8;
    case 15: return 97;
    case 16: return 48;
    default: return 0;
  }
}

struct QOR_PACKED ExNameRecord {
  int16_t number;
  char text[258];
};
QOR_RECORD(ExNameRecord, 260);

struct QOR_PACKED ExLayerCompanion {
  int16_t layer;
  int16_t note_no;
  int16_t minus1;
  int16_t colour;
  int16_t value;
  uint8_t flag;
};
QOR_RECORD(ExLayerCompanion, 11);

struct QOR_PACKED ExFontRecord {
  int16_t font;
  int16_t face_no;
  uint8_t name_len;
  char name[18];
};
QOR_RECORD(ExFontRecord, 23);

struct QOR_PACKED ExLayerRecord {
  int32_t layer;
  int32_t text1_no;
  int16_t v1;
  int16_t v2;
  uint8_t block[72];
  int32_t text2_no;
  int16_t v3;
  int16_t v4;
  uint8_t display;
  uint8_t spare[4];
};
QOR_RECORD(ExLayerRecord, 97);

struct QOR_PACKED PrimExPair {
  int32_t tag;
  int32_t body_no;
};
struct QOR_PACKED PrimExHeader {
  int32_t zero;
  int32_t element;
  PrimExPair pairs[5];
};
QOR_RECORD(PrimExHeader, 48);

// --------------------------------------------------------------- numbering

// External element numbers run 1, 2, 3 ... without gaps; internal ids skip
// the multiples of 128.
inline constexpr int32_t elem_internal(int32_t n) { return n > 0 ? n + (n - 1) / 127 : n; }
inline constexpr int32_t elem_external(int32_t i) { return i > 0 ? i - i / 128 : i; }

// Next id after `count` in a directory of E entries a page.
inline constexpr int32_t next_dir_id(int32_t count, uint16_t per_page) {
  int32_t id = count + 1;
  if (id % per_page == 0) ++id;
  return id;
}

// The bytes of a new drawing file of a size class.
std::vector<uint8_t> new_file_image(int size_class);

}  // namespace drawfile
