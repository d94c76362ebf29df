// The private buffer's file:
//
//   "QCDCLIP" 0, version (16 bits), kind (16 bits), entry count (32 bits)
//   kind 1, per entry: row, column (16 bits each; 0 0 for a free cell),
//     the 60-byte cell text attribute, text length (8 bits), the text
//   kind 2, per entry: image size (32 bits), the item's document image
//
// Every count and size is checked against the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "y4cdocio/records.h"

namespace y4cdclip {

struct CellText {
  uint16_t row = 0, column = 0;
  CdaCellAttr attr{};
  std::string text;  // at most 255 bytes, no zero byte
};

struct Buffer {
  int32_t kind = 0;  // 1 cell texts, 2 page items
  std::vector<CellText> cells;
  std::vector<std::string> items;  // document images of one item each
};

std::string serialise(const Buffer& b);
// 0, kCdaBadData or kCdaNewerVersion.
int32_t parse(const std::string& bytes, Buffer& out);

}  // namespace y4cdclip
