// The DXF condition files of the condition folder (folder 8), byte for
// byte: "DXFOUT.XXX" (27,125 bytes, the writer's output conditions) and
// "DXFIN.XXX" (61,576 bytes, the reader's input conditions). Strings are a
// length byte and room for their capacity; little-endian, no gaps.
//
// The parsers below take the file's bytes and nothing else (no drawing, no
// file), so the checks of a loaded file are the same in the loaders and in
// the fuzz target: a file of another size is refused, and every count field
// is held to its table before anyone uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/record.h"
#include "y4cad_de/dimmode.h"

namespace cnvrtr {

// ------------------------------------------------------------ DXFOUT.XXX
namespace dxfout {

inline constexpr const char kFileName[] = "DXFOUT.XXX";
inline constexpr size_t kFileSize = 27125;
inline constexpr int kLkndMax = 100;
inline constexpr int kPenMax = 256;
inline constexpr int kLayrMax = 1000;
inline constexpr int kPrimMax = 20;
inline constexpr int kFontMax = 32;

struct QOR_PACKED Base {
  int16_t Version;  // 12 AC1009, 13 AC1012, 14 AC1014
  int16_t Keta;     // decimals of every real
};
QOR_RECORD(Base, 4);

struct QOR_PACKED LkndTbl {
  int16_t Lkind;      // line kind of the drawing (negative: line symbol)
  uint8_t Lstyl[33];  // DXF line-type name; empty maps nothing
};
QOR_RECORD(LkndTbl, 35);

struct QOR_PACKED Lknd {
  int16_t TblMax;
  LkndTbl tbl[kLkndMax];
};
QOR_RECORD(Lknd, 3502);

struct QOR_PACKED PenTbl {
  int16_t Pen;
  int16_t Pnt;
};
QOR_RECORD(PenTbl, 4);

struct QOR_PACKED Pclr {
  int16_t Pcnt;  // 0: 10 colours, 1: 16, 2: 32, other: 256; negative: the drawing's
  PenTbl tbl[kPenMax];
};
QOR_RECORD(Pclr, 1026);

struct QOR_PACKED LayrTbl {
  int16_t Lay;
  uint8_t Gasou[17];  // DXF layer name
};
QOR_RECORD(LayrTbl, 19);

struct QOR_PACKED Layr {
  int16_t TblMax;
  LayrTbl tbl[kLayrMax];
};
QOR_RECORD(Layr, 19002);

struct QOR_PACKED Prim {
  uint8_t OutPrm[kPrimMax];  // primitive kind k at OutPrm[k - 1]
};
QOR_RECORD(Prim, 20);

struct QOR_PACKED FontTbl {
  int16_t font;
  uint8_t Styl[33];  // DXF text style
  uint8_t Han[33];   // its primary (half-width) font file
  uint8_t Zen[33];   // its big (full-width) font file
  uint8_t Haiti;     // placement of ordinary strings
  uint8_t Kinto;     // placement of fitted or turned strings
  double Ritu;       // width factor
};
QOR_RECORD(FontTbl, 111);

struct QOR_PACKED Font {
  int16_t TblMax;
  FontTbl tbl[kFontMax];
};
QOR_RECORD(Font, 3554);

// The whole file, as the module keeps it.
struct QOR_PACKED Block {
  uint8_t header[17];  // the condition program's; carried, never read
  Base base;
  Lknd lknd;
  Pclr pclr;
  Layr layr;
  Prim prim;
  Font font;
};
QOR_RECORD(Block, kFileSize);
QOR_OFFSET(Block, base, 17);
QOR_OFFSET(Block, lknd, 21);
QOR_OFFSET(Block, pclr, 3523);
QOR_OFFSET(Block, layr, 4549);
QOR_OFFSET(Block, prim, 23551);
QOR_OFFSET(Block, font, 23571);

// The record the X build's condition export hands to the file builder.
struct QOR_PACKED Param {
  int16_t Version;
  int16_t LayKind;  // 0: made layer names; other: the drawing's names
  uint8_t Haiti;
  uint8_t Kinto;
  int16_t Font;
  int16_t BFont;
};
QOR_RECORD(Param, 10);

// A file of exactly kFileSize bytes into `b`, then checked: the kind-11
// switch of OutPrm is 0 or 1 (else 0) and kind 12 follows it; the counts
// of the line-kind, layer and font tables are held to 0..their capacity.
// Any other size: false, `b` untouched.
bool parse(const uint8_t* data, size_t size, Block& b);
// The checks of `parse` on a block already in place.
void validate(Block& b);

}  // namespace dxfout

// ------------------------------------------------------------- DXFIN.XXX
namespace dxfin {

inline constexpr const char kFileName[] = "DXFIN.XXX";
inline constexpr size_t kFileSize = 61576;
inline constexpr int kLkndMax = 100;
inline constexpr int kPenMax = 256;
inline constexpr int kLayrMax = 1000;
inline constexpr int kFontMax = 32;

struct QOR_PACKED LkndTbl {
  uint8_t Lstyl[17];  // DXF line-type name
  int16_t Lkind;      // the drawing's line kind it becomes
  double l1;          // dash
  double l2;          // gap
  double l3;          // dot
};
QOR_RECORD(LkndTbl, 43);
QOR_OFFSET(LkndTbl, Lkind, 17);

struct QOR_PACKED Lknd {
  int16_t TblMax;
  LkndTbl tbl[kLkndMax];
};
QOR_RECORD(Lknd, 4302);

struct QOR_PACKED PenTbl {
  int16_t Pen;  // pen of line work of that DXF colour
  int16_t Pnt;  // paint colour of fills of that DXF colour
};
QOR_RECORD(PenTbl, 4);

struct QOR_PACKED Pclr {
  PenTbl tbl[kPenMax];  // DXF colour c at tbl[c - 1]
};
QOR_RECORD(Pclr, 1024);

// One DXF layer; also the record of the layer search file.
struct QOR_PACKED LayrTbl {
  uint8_t Gasou[33];   // DXF layer name
  int16_t layno;       // layer of the drawing
  uint8_t laynam[17];  // its name in the drawing
};
QOR_RECORD(LayrTbl, 52);
QOR_OFFSET(LayrTbl, layno, 33);

struct QOR_PACKED Layr {
  int16_t TblMax;
  LayrTbl tbl[kLayrMax];
};
QOR_RECORD(Layr, 52002);

struct QOR_PACKED HatDat {
  int16_t Pattern;  // paint pattern of fills made from hatches
};
QOR_RECORD(HatDat, 2);

// One byte per entity group, in this order.
enum ChgGroup {
  _TRACE, _CPOLY, _SPOLY, _MLINE, _HATCH, _IMAGE, _READR, _DIMEN, _GROUP,
  _DUMMY1, _DUMMY2, _DUMMY3, _DUMMY4, _DUMMY5, _DUMMY6, _DUMMY7, _DUMMY8, _DUMMY9,
  _OTHER, kChgGroups
};

struct QOR_PACKED ChgPrm {
  uint8_t grp[kChgGroups];
};
QOR_RECORD(ChgPrm, 19);

struct QOR_PACKED PrmDat2 {
  bool skip;
  double size;
};
QOR_RECORD(PrmDat2, 9);

struct QOR_PACKED FontTbl {
  uint8_t Styl[33];  // DXF text style
  uint8_t Han[33];   // font file of half-width characters
  uint8_t Zen[33];   // font file of full-width characters
  double HScl;       // width factor, half-width
  double AScl;       // width factor, full-width
  int16_t font;      // font of the drawing
};
QOR_RECORD(FontTbl, 117);
QOR_OFFSET(FontTbl, HScl, 99);
QOR_OFFSET(FontTbl, font, 115);

struct QOR_PACKED Font {
  int16_t TblMax;
  FontTbl tbl[kFontMax];
};
QOR_RECORD(Font, 3746);

// The file's records in their order (the layer table is 52,002 bytes).
struct QOR_PACKED File {
  uint8_t header[17];
  Lknd lknd;
  Pclr pclr;
  Layr layr;
  dimmode dim;
  HatDat hat;
  ChgPrm prm;
  Font font;
};
QOR_RECORD(File, kFileSize);
QOR_OFFSET(File, lknd, 17);
QOR_OFFSET(File, pclr, 4319);
QOR_OFFSET(File, layr, 5343);
QOR_OFFSET(File, dim, 57345);
QOR_OFFSET(File, hat, 57809);
QOR_OFFSET(File, prm, 57811);
QOR_OFFSET(File, font, 57830);

// A file of exactly kFileSize bytes into `f`, its counts held to 0..their
// table's capacity. Any other size: false, `f` untouched.
bool parse(const uint8_t* data, size_t size, File& f);
// A count field held to 0..max.
int16_t held_count(int16_t count, int max);
// The look-up key of a DXF layer name: a-z to A-Z outside double-byte
// characters (lead bytes 0x80-0x9F, 0xE0-0xFD); full-width letters and
// half-width katakana stay as they are.
std::string upper_key(std::string_view name);
// The search record answers the key (the record's Gasou taken at most 32
// bytes, upper-cased the same way, equal as a whole).
bool layer_matches(std::string_view key, const LayrTbl& rec);

}  // namespace dxfin

}  // namespace cnvrtr
