// The printing sheet of a job (its pen-rank and text rules) and the device
// ledger of the print system.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "prntools/colours.h"
#include "qcore/paths.h"
#include "y1iini/y1iini.h"

namespace {

int32_t s16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
int32_t s32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

constexpr int kMaskAt[5] = {220, 383, 385, 387, 389};

// Font kind -> offset of its two substitution fields.
int subst_offset(int32_t kind) {
  switch (kind) {
    case 0: return 1632;
    case 1: return 1636;
    case 2: return 1640;
    case 99: return 1644;
    case 10: return 1650;
    case 11: return 1654;
    case 12: return 1658;
    case 98: return 1662;
    default: return -1;
  }
}

// One 256-byte record of a ledger file: 0, or -1 with the reader's line.
int32_t read_record(const std::string& folder, const char* file, int32_t k, uint8_t* out, const char* who) {
  auto hp = qor::host_path(folder + "\\" + file);
  std::ifstream in(hp.ok() ? hp.path : std::filesystem::path(), std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s fopen Error\n", who);
    return -1;
  }
  if (!in.seekg(static_cast<std::streamoff>(k) * 256)) {
    std::fprintf(stderr, "%s fseek Error\n", who);
    return -1;
  }
  if (!in.read(reinterpret_cast<char*>(out), 256)) {
    std::fprintf(stderr, "%s fread Error\n", who);
    return -1;
  }
  return 0;
}

}  // namespace

extern "C" {

int32_t TqdPrn_QueryPrintingSheet(const char* path, uint8_t* sheet) {
  auto hp = qor::host_path(path ? path : "");
  std::ifstream in(hp.ok() ? hp.path : std::filesystem::path(), std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "TqdPrn_QueryPrintingSheet fopen Error [%s]\n", path ? path : "");
    return 0;
  }
  if (!in.read(reinterpret_cast<char*>(sheet), kTqdSheetSize)) {
    std::fputs("TqdPrn_QueryPrintingSheet fread Error\n", stderr);
    return 0;
  }
  return 1;
}

int32_t TqdPrn_RasterTextOn(const uint8_t* sheet) {
  if ((sheet[364] & 1) == 0) return 0;
  return !(sheet[211] == 2 && (sheet[213] == 3 || sheet[213] == 4));
}

int32_t TqdPrn_IsOutlineFont(const uint8_t* sheet, int32_t font) {
  const int off = subst_offset(font);
  if (off < 0) return font >= 100;
  return s16(sheet + off) < 0 || s16(sheet + off + 2) < 0;
}

int32_t TqdPrn_RankGroup(const uint8_t* sheet, int32_t rank, int32_t* group, int32_t* index) {
  const int32_t top = sheet[1666] ? 50 : 10;
  if (rank < 1 || rank > top) return 0;
  *group = rank <= 10 ? 0 : (rank - 1) / 10;
  *index = rank <= 10 ? rank : (rank - 1) % 10 + 1;
  return 1;
}

int32_t TqdPrn_RankEnabled(const uint8_t* sheet, int32_t rank) {
  int32_t g = 0, i = 0;
  if (!TqdPrn_RankGroup(sheet, rank, &g, &i)) return 0;
  return (s16(sheet + kMaskAt[g]) >> i) & 1;
}

int32_t TqdPrn_PrintRank(const uint8_t* sheet, int32_t pen, bool string, int32_t terms_rank) {
  if (pen <= 0) return 0;
  int32_t rank = terms_rank;
  if (sheet[211] == 2) {
    if (string && (sheet[213] == 0 || sheet[213] == 2 || sheet[213] == 4)) return 0;
    if (sheet[215] == 2) return TqdPrn_RankEnabled(sheet, 1) ? 1 : 0;
    if (sheet[215] != 1) return 0;
  }
  if (rank != -1 && !TqdPrn_RankEnabled(sheet, rank)) return 0;
  return rank < 0 ? 0 : rank;
}

int32_t TqdPrn_RankColourNo(const uint8_t* sheet, int32_t rank) {
  int32_t g = 0, i = 0;
  if (!TqdPrn_RankGroup(sheet, rank, &g, &i)) return 0;
  const uint8_t* pen = sheet + 787 + 34 * (i - 1);
  return s16(pen + (g == 0 ? 6 : 18 + 2 * g));
}

int32_t TqdPrn_DeviceId(const uint8_t* sheet) { return s32(sheet + 536); }
int32_t TqdPrn_FullColour(const uint8_t* sheet) { return sheet[465] == 1; }

int32_t TqdPrn_DeviceRead(int32_t device_id, uint8_t* block) {
  char dir[260];
  TqdIni_GetTqdDir(dir, sizeof dir);
  const std::string folder = dir;
  // The index: the first record of the device.
  int16_t recs[4] = {-1, -1, -1, -1};
  bool found = false;
  {
    auto hp = qor::host_path(folder + "\\TQDMACHI.IDX");
    std::ifstream in(hp.ok() ? hp.path : std::filesystem::path(), std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "d_common_read !fopen mid=%ld [%s][%s]\n", static_cast<long>(device_id),
                   (folder + "\\TQDMACHI.IDX").c_str(), (folder + "\\TQDMACHI.COM").c_str());
      std::fprintf(stderr, "device_common_read Error=%d \n", -1);
      return 0;
    }
    uint8_t r[12];
    while (!found && in.read(reinterpret_cast<char*>(r), 12)) {
      if (s32(r) != device_id) continue;
      for (int i = 0; i < 4; ++i) recs[i] = static_cast<int16_t>(s16(r + 4 + 2 * i));
      found = true;
    }
  }
  if (!found || recs[0] < 0) {
    std::fprintf(stderr, "device_common_read Error=%d \n", -1);
    return 0;
  }
  const char* files[4] = {"TQDMACHI.COM", "TQDMACHI.PRM", "TQDMACHI.PEN", "TQDMACHI.FON"};
  const char* who[4] = {"d_common_read", "device_prm_read", "device_stkhold_read", "device_strfont_read"};
  const char* step[4] = {"device_common_read", "device_prm_read", "device_stkhold_read", "device_strfont_read"};
  for (int i = 0; i < 4; ++i) {
    if (recs[i] < 0 || read_record(folder, files[i], recs[i], block + 256 * i, who[i]) != 0) {
      std::fprintf(stderr, "%s Error=%d \n", step[i], -1);
      return 0;
    }
  }
  // The common record's length-prefixed strings become zero-terminated.
  for (int at : {8, 41, 85, 98, 111, 124, 137}) {
    uint8_t* p = block + at;
    const int n = std::min<int>(p[0], 255 - at);
    std::memmove(p, p + 1, static_cast<size_t>(n));
    p[n] = 0;
  }
  return 1;
}

}  // extern "C"
