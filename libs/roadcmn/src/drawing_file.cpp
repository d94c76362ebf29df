// "GRJYOKEN.FIL": creation, conversion, record reads and writes, and the
// upgrades of single records on every read.
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "grjyoken_layout.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/conditions.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_file.h"
#include "whole_file.h"
#include "y4gr_zus/y4gr_zus.h"

namespace road {
namespace {

// The file is 2056 bytes; a larger one is read up to this many.
constexpr size_t kReadLimit = 64 * 1024;

std::filesystem::path file_path() {
  qor::PStr name("GRJYOKEN.FIL"), full;
  MAKE_SPEC_FNM(name.raw(), full.raw());
  return host_file(qor::pstr_view(full.raw()));
}

std::vector<uint8_t> file_bytes() {
  auto b = read_whole(file_path(), kReadLimit);
  return b ? std::move(*b) : std::vector<uint8_t>();
}

// Replaces the file whole; a file that cannot be written is said in the
// error box and stays as it was.
void store(std::span<const uint8_t> bytes) {
  if (!replace_whole(file_path(), bytes)) ERRDISP(qor::PStr("図面条件ファイル GRJYOKEN.FIL が書き込めません。").raw());
}

std::unique_ptr<grjyoken::Ver2Writer> g_writer;

// record must hold kGrJknSize bytes, more than a record of the file, so callers fetch into a local
// buffer. Clearing first leaves zeros wherever RCL_GRJKN writes nothing.
void road_condition(uint8_t kind, uint8_t* record) {
  std::memset(record, 0, kGrJknSize);
  RCL_GRJKN(kind, record);
}

// Takes a version 1 or 2 record to version 3 in one call. Word i lies at byte 2 + 2 * i, and a
// value above 99 becomes 1 whatever the version.
void upgrade_pens(uint8_t* record) {
  for (int i = 0; i < 57; ++i)
    if (qor::ld_u16(record + 2 + 2 * i) > 99) qor::st_u16(record + 2 + 2 * i, 1);
  if (record[1] == 1) record[1] = 2;
  if (record[1] == 2) {
    uint8_t pens[kGrJknSize];
    road_condition(11, pens);
    // Byte offsets in condition 11 for words 14..22: word 14, at byte 30 of the record, comes from
    // byte 42.
    constexpr int kFrom[9] = {42, 46, 44, 38, 40, 46, 108, 146, 150};
    for (int i = 0; i < 9; ++i) qor::st_u16(record + 2 + 2 * (14 + i), qor::ld_u16(pens + kFrom[i]));
    qor::st_u16(record + 2 + 2 * 23, qor::ld_u16(record + 2 + 2 * 4));
    qor::st_u16(record + 2 + 2 * 24, qor::ld_u16(record + 2 + 2 * 12));
    record[1] = 3;
  }
}

void upgrade_rounding(uint8_t* record) {
  if (record[1] == 1) {
    record[24] = 1;
    record[1] = 2;
  }
  // Byte 24 follows the eleven two-byte items at bytes 2..23. It is checked for later versions
  // too, so a reader gets only 1 or 2.
  if (record[24] != 1 && record[24] != 2) record[24] = 1;
}

void upgrade_snk(uint8_t* record) {
  if (record[84] == 1) {
    uint8_t c[kGrJknSize];
    road_condition(16, c);
    record[2] = c[0];
    std::memcpy(record + 3, c + 2, 4);
    // The 8-byte values at 8 and 32 are each copied over the two that follow, so the old values at
    // 16, 24, 40 and 48 are lost.
    std::memcpy(record + 16, record + 8, 8);
    std::memcpy(record + 24, record + 8, 8);
    std::memcpy(record + 40, record + 32, 8);
    std::memcpy(record + 48, record + 32, 8);
    record[85] = 0;
    record[86] = 1;
    record[87] = c[0];
    std::memcpy(record + 88, c + 2, 4);
    std::memcpy(record + 92, c + 14, 4);
    qor::st_f32(record + 96, 0.5f);
    record[100] = c[1];
    std::memcpy(record + 101, c + 6, 4);
    std::memcpy(record + 105, c + 18, 4);
    record[109] = record[110] = 0;
    for (int off : {111, 115, 119}) qor::st_f32(record + off, 0.0f);
    record[123] = 0;
    qor::st_f32(record + 124, 0.5f);
    record[84] = 2;
  }
  // Never below 0.00001 (a value that is no number neither).
  if (!(qor::ld_f32(record + 124) >= 0.00001f)) qor::st_f32(record + 124, 0.5f);
}

// Writes 4-byte reals back to back: eight values from 65 fill bytes 65..96, and the next field
// starts at 97.
void put_reals(uint8_t* record, int first, std::initializer_list<float> values) {
  int off = first;
  for (float v : values) {
    qor::st_f32(record + off, v);
    off += 4;
  }
}

// Version 1 passes through both steps to version 3. The first fills bytes 37..175 and the second
// 176..248, each new field beginning where the one before ends.
void upgrade_odn(uint8_t* record) {
  if (record[1] == 1) {
    uint8_t c[kGrJknSize];
    road_condition(7, c);
    c[75] = 3;
    qor::st_f32(c + 76, 1.5f);
    c[99] = 3;
    // The upgrade reaches beyond the record here: the changed condition 7 is handed to STR_GRJKN
    // before the second step fetches condition 7 again.
    STR_GRJKN(7, c);
    qor::st_f32(record + 37, 1.0f);
    record[41] = 0, record[42] = 0, record[43] = 2, record[44] = 3;
    put_reals(record, 45, {1.5f, 0.5f});
    record[53] = 0, record[54] = 0, record[55] = 2, record[56] = 5;
    qor::st_f32(record + 57, 0.5f);
    qor::st_i16(record + 61, 2);
    qor::st_i16(record + 63, 1);
    put_reals(record, 65, {0.5f, 1.0f, 0.5f, 10.0f, 3.0f, 1.0f, 0.5f, 0.0f});
    qor::st_i16(record + 97, 1);
    qor::st_i16(record + 99, 1);
    put_reals(record, 101, {0.5f, 1.0f, 0.5f, 10.0f, 3.0f, 0.1f, 0.1f, 0.0f});
    record[133] = 0;
    qor::st_f64(record + 134, 120.0);
    qor::st_f64(record + 142, 0.0);
    record[150] = 0;
    qor::st_f32(record + 151, 1.0f);
    record[155] = 1;
    put_reals(record, 156, {100.0f, 100.0f, 100.0f, 100.0f, 100.0f});
    record[1] = 2;
  }
  if (record[1] == 2) {
    uint8_t c[kGrJknSize];
    road_condition(7, c);
    std::memcpy(record + 176, c + 44, 12);
    record[188] = record[189] = 1;
    put_reals(record, 190, {0.5f, 1.0f, 1.5f, 2.0f, 3.0f});
    put_reals(record, 210, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    record[230] = 0, record[231] = 0, record[232] = 1;
    qor::st_i16(record + 233, 50);
    record[235] = record[236] = 0;
    put_reals(record, 237, {0.0f, 0.0f, 0.0f});
    record[1] = 3;
  }
}

}  // namespace

// Unlike the other first-form defaults this one draws on the road conditions: 60 bytes from
// condition 3 go to 16..75, 15 bytes from condition 4 to 76..90, then fifteen reals of 1.0 reach
// byte 150.
void INIT_GR_DSK_JKN_1(uint8_t* record) {
  std::memset(record, 0, kGrJknRecord);
  record[0] = 4;
  for (int i = 1; i <= 15; ++i) record[i] = 1;
  uint8_t c[kGrJknSize];
  road_condition(3, c);
  std::memcpy(record + 16, c + 316, 60);
  road_condition(4, c);
  std::memcpy(record + 76, c + 316, 15);
  for (int i = 0; i < 15; ++i) qor::st_f32(record + 91 + 4 * i, 1.0f);
  record[151] = 1;
}

bool GR_JKNF_ARI() {
  std::error_code ec;
  const auto p = file_path();
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

void JKN_VER_1_INIT() {
  std::vector<uint8_t> bytes(kGrJknFirstSize);
  // The order is part of the format: the function at place r writes r into byte 0, and reads find
  // a record by that same number.
  void (*const init[7])(uint8_t*) = {INIT_GR_HEAD_JKN_1, INIT_GR_PEN_JKN_1, INIT_GR_MRM_JKN_1,
                                     INIT_GR_JDW_JKN_1,  INIT_GR_DSK_JKN_1, INIT_GR_SNK_JKN_1,
                                     INIT_GR_ZMN_JKN_1};
  for (int r = 0; r < 7; ++r) init[r](bytes.data() + r * kGrJknRecord);
  store(bytes);
}

void VER_1_TO_2_CONVERT() {
  const std::vector<uint8_t> first = file_bytes();
  if (first.size() != static_cast<size_t>(kGrJknFirstSize)) return;
  std::vector<uint8_t> second(kGrJknSecondSize);
  grjyoken::convert(std::span<const uint8_t, kGrJknFirstSize>(first.data(), kGrJknFirstSize),
                    std::span<uint8_t, kGrJknSecondSize>(second.data(), kGrJknSecondSize));
  store(second);
}

// A missing file is created in the first form and then converted at once, since its size matches.
// If the size cannot be read, nothing is converted.
void GRJYOKEN_CHECK() {
  if (!GR_JKNF_ARI()) JKN_VER_1_INIT();
  std::error_code ec;
  if (std::filesystem::file_size(file_path(), ec) == static_cast<uintmax_t>(kGrJknFirstSize) && !ec)
    VER_1_TO_2_CONVERT();
}

// record[0] goes in as the number of the record wanted and is overwritten with the rest. When the
// file is too short for that number, the buffer stays as passed.
void VER_1_GET(uint8_t* record) {
  if (record == nullptr) return;
  const std::vector<uint8_t> bytes = file_bytes();
  grjyoken::record_at(bytes, record[0], record);
}

// The upgrade does not reach the file, so an old record is upgraded again on each read until
// GR_JKN_PUT saves it.
void GR_JKN_GET(uint8_t* record) {
  if (record == nullptr) return;
  GRJYOKEN_CHECK();
  VER_1_GET(record);
  GRJYOKEN_VER_CONVERT(record);
}

void GR_JKN_PUT(const uint8_t* record) {
  if (record == nullptr) return;
  GRJYOKEN_CHECK();
  std::vector<uint8_t> bytes = file_bytes();
  const size_t at = static_cast<size_t>(record[0]) * kGrJknRecord;
  // A number beyond the file, or an unreadable file with its empty bytes, ends here before
  // anything is written.
  if (at + kGrJknRecord > bytes.size()) return;
  std::memcpy(bytes.data() + at, record, kGrJknRecord);
  store(bytes);
}

// record[0] picks the upgrade; kinds 0, 3 and 4 have none. The version byte differs by kind: byte
// 1 for 1, 2 and 7, byte 84 for 5, byte 7 for 6.
void GRJYOKEN_VER_CONVERT(uint8_t* record) {
  if (record == nullptr) return;
  switch (record[0]) {
    case 1: upgrade_pens(record); break;
    case 2: upgrade_rounding(record); break;
    case 5: upgrade_snk(record); break;
    case 6:
      if (record[7] == 1) record[7] = 2;
      break;
    case 7: upgrade_odn(record); break;
    default: break;
  }
}

void VER_2_JKN_INIT() { g_writer = std::make_unique<grjyoken::Ver2Writer>(); }

void SET_VER_2_JKN(const uint8_t* record) {
  if (g_writer && record) g_writer->append(record);
}

void SET_VER_2_JKN_PEN(int32_t item, uint16_t pen) {
  if (g_writer) g_writer->pen(item, pen);
}

void SET_VER_2_JKN_MRM(const uint8_t* item, int32_t item_no) {
  if (g_writer) g_writer->rounding(item, item_no);
}

void VER_2_JKN_EXIT() {
  if (!g_writer) return;
  // finish() returns a reference into the writer, so the bytes must be stored before reset() frees
  // them.
  store(g_writer->finish());
  g_writer.reset();
}

}  // namespace road
