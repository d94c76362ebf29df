// Hand-made LZH members for tests of hostile archives: a level-2 "-lh0-"
// member header with any name at all (a folder field with 0xFF between its
// parts, and a file name), followed by its data. An archive is members
// joined and one 0 byte.
#pragma once

#include <cstdint>
#include <string>

#include "lzh/lzh.h"

namespace lzhtest {

inline std::string RawMember(const std::string& folder_ff, const std::string& file, const std::string& data) {
  auto put16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  };
  auto put32 = [&](std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
  };
  std::string h;
  put16(h, 0);
  h += "-lh0-";
  put32(h, static_cast<uint32_t>(data.size()));
  put32(h, static_cast<uint32_t>(data.size()));
  put32(h, 0);
  h += '\x20';
  h += '\x02';
  put16(h, lzh::Crc16(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  h += 'M';
  put16(h, static_cast<uint32_t>(3 + file.size()));
  h += '\x01';
  h += file;
  if (!folder_ff.empty()) {
    put16(h, static_cast<uint32_t>(3 + folder_ff.size()));
    h += '\x02';
    h += folder_ff;
  }
  put16(h, 0);
  if ((h.size() & 0xFF) == 0) h += '\x00';
  h[0] = static_cast<char>(h.size() & 0xFF);
  h[1] = static_cast<char>(h.size() >> 8);
  return h + data;
}

}  // namespace lzhtest
