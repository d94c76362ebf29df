// The first-form records of the drawing-condition file, the writer of its
// second layout and the conversion between the two.
#include "grjyoken_layout.h"

#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/drawing_file.h"

namespace road {
namespace {

// Fills default records of the first form and builds the second layout. In convert each of the
// seven records goes through a Ver2Writer: pen and rounding records item by item, since their
// fields move one byte on to make room for a version byte, the others unchanged. finish() then
// adds the kind-7 record, which the first form lacks. Byte 0 of a record is its kind and also its
// place in the file, so the order of appending matters.
void clear(uint8_t* record, uint8_t kind) {
  std::memset(record, 0, kGrJknRecord);
  record[0] = kind;
}

// Writes a length byte and then the text, cut at capacity, so a field takes capacity + 1 bytes:
// "KH=" at offset 3 puts the length 3 in byte 3 and the letters in 4..6.
void string_at(uint8_t* record, int offset, int capacity, const char* text) {
  const size_t n = std::min(std::strlen(text), static_cast<size_t>(capacity));
  record[offset] = static_cast<uint8_t>(n);
  std::memcpy(record + offset + 1, text, n);
}

}  // namespace

void INIT_GR_HEAD_JKN_1(uint8_t* record) {
  clear(record, 0);
  record[1] = 1;
}

void INIT_GR_PEN_JKN_1(uint8_t* record) {
  clear(record, 1);
  for (int i = 0; i < 14; ++i) qor::st_u16(record + 1 + 2 * i, grjyoken::kFirstPens[i]);
}

void INIT_GR_MRM_JKN_1(uint8_t* record) {
  clear(record, 2);
  // Sets the second byte of items 1..10, which are the even bytes 4..22; item 0 stays zero.
  for (int i = 1; i < 11; ++i) record[1 + 2 * i + 1] = 2;
}

void INIT_GR_JDW_JKN_1(uint8_t* record) {
  clear(record, 3);
  record[1] = 0;
  record[2] = 1;
  string_at(record, 3, 16, " 距  離 ");
  record[20] = 0;
  string_at(record, 21, 16, " ｾｻﾞﾙ高 ");
  const float values[7] = {2.5f, 4.0f, 15.0f, 6.0f, 30.0f, 10.0f, 5.0f};
  for (int i = 0; i < 7; ++i) qor::st_f32(record + 38 + 4 * i, values[i]);
  record[66] = 1;
}

void INIT_GR_SNK_JKN_1(uint8_t* record) {
  clear(record, 5);
  record[2] = 1;
  qor::st_f32(record + 3, 2.0f);
  const double a[3] = {0.5, 1.0, 1.5};
  for (int i = 0; i < 3; ++i) qor::st_f64(record + 8 + 8 * i, a[i]);
  for (int i = 0; i < 3; ++i) qor::st_f64(record + 32 + 8 * i, 0.5);
  record[56] = 1;
  const double b[3] = {3.0, 5.0, 3.0};
  for (int i = 0; i < 3; ++i) qor::st_f64(record + 57 + 8 * i, b[i]);
  record[81] = record[82] = record[83] = 1;
  // The version byte that upgrade_snk tests.
  record[84] = 1;
}

void INIT_GR_ZMN_JKN_1(uint8_t* record) {
  clear(record, 6);
  record[7] = 1;
}

void INIT_GR_ODN_JKN(uint8_t* record) {
  clear(record, 7);
  // Version 1 has values up to byte 36 only; upgrade_odn fills in from 37 on when the record is
  // read.
  record[1] = 1;
  string_at(record, 3, 8, "KH=");
  qor::st_f32(record + 12, 0.0f);
  const float v[5] = {-10.0f, -10.0f, 0.0f, 0.3f, 1.0f};
  for (int i = 0; i < 5; ++i) qor::st_f32(record + 17 + 4 * i, v[i]);
}

namespace grjyoken {

void Ver2Writer::append(const uint8_t* record) { bytes_.insert(bytes_.end(), record, record + kGrJknRecord); }

void Ver2Writer::pen(int32_t item, uint16_t value) {
  if (item < 0 || item > 13) return;
  pens_[item] = value;
  // Item 13 must come last, as it appends the record with whatever the other items hold by then.
  if (item != 13) return;
  for (int i = 14; i < 57; ++i) pens_[i] = 1;
  uint8_t record[kGrJknRecord] = {};
  record[0] = 1;
  record[1] = 1;
  for (int i = 0; i < 57; ++i) qor::st_u16(record + 2 + 2 * i, pens_[i]);
  append(record);
}

void Ver2Writer::rounding(const uint8_t* item, int32_t item_no) {
  if (item_no < 0 || item_no > 10 || item == nullptr) return;
  std::memcpy(items_[item_no], item, 2);
  // Item 10 closes the record in the same way, so an item sent later is not in it.
  if (item_no != 10) return;
  uint8_t record[kGrJknRecord] = {};
  record[0] = 2;
  record[1] = 1;
  for (int i = 0; i < 11; ++i) std::memcpy(record + 2 + 2 * i, items_[i], 2);
  append(record);
}

// Each call adds another kind-7 record, so call it once, after the other seven. The reference
// lasts as long as the writer.
const std::vector<uint8_t>& Ver2Writer::finish() {
  uint8_t record[kGrJknRecord];
  INIT_GR_ODN_JKN(record);
  append(record);
  return bytes_;
}

// On false the caller's record is left untouched.
bool record_at(std::span<const uint8_t> file, int index, uint8_t* record) {
  if (index < 0 || record == nullptr) return false;
  const size_t at = static_cast<size_t>(index) * kGrJknRecord;
  if (at + kGrJknRecord > file.size()) return false;
  std::memcpy(record, file.data() + at, kGrJknRecord);
  return true;
}

void convert(std::span<const uint8_t, kGrJknFirstSize> first,
             std::span<uint8_t, kGrJknSecondSize> second) {
  Ver2Writer w;
  for (int r = 0; r < 7; ++r) {
    uint8_t record[kGrJknRecord];
    record_at(first, r, record);
    if (record[0] == 1) {
      // Items 0..4 keep the file's pens; 5..13 take kFirstPens whatever the file held, so item 6
      // becomes 8.
      for (int i = 0; i < 14; ++i)
        w.pen(i, i < 5 ? qor::ld_u16(record + 1 + 2 * i) : kFirstPens[i]);
    } else if (record[0] == 2) {
      for (int i = 0; i < 11; ++i) w.rounding(record + 1 + 2 * i, i);
    } else {
      w.append(record);
    }
  }
  const std::vector<uint8_t>& bytes = w.finish();
  std::memcpy(second.data(), bytes.data(), std::min(bytes.size(), second.size()));
}

}  // namespace grjyoken
}  // namespace road
