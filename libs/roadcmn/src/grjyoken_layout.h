// The record layouts of "GRJYOKEN.FIL" that need no common area: the
// first-form defaults, the writer of the second layout, record extraction.
#pragma once

#include <cstdint>
#include <vector>

namespace road::grjyoken {

// Collects the second layout: records appended as they are, the pen items
// 0..13 (item 13 appends the pen record of 57 words), the rounding items
// 0..10 (item 10 appends the rounding record), and at the end the kind-7
// record.
class Ver2Writer {
 public:
  void append(const uint8_t* record);
  void pen(int32_t item, uint16_t value);
  void rounding(const uint8_t* item, int32_t item_no);
  // Appends the kind-7 record and gives the file's bytes.
  const std::vector<uint8_t>& finish();

 private:
  std::vector<uint8_t> bytes_;
  uint16_t pens_[57] = {};
  uint8_t items_[11][2] = {};
};

// The pens of items 5..13 of the first form, given anew by the conversion.
inline constexpr uint16_t kFirstPens[14] = {20, 21, 22, 50, 51, 23, 8, 67, 68, 69, 70, 71, 72, 73};

}  // namespace road::grjyoken
