// The continuation header that opens every piece of a split drawing file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace drwopenr {

inline constexpr int32_t kDrawingRecord = 2048;
// "**継続ＤＢ**": the first 12 bytes of a continuation header.
inline constexpr char kKeizokuMark[] = "**継続ＤＢ**";
static_assert(sizeof(kKeizokuMark) == 13);
inline constexpr int kKeizokuSize = 12;      // int16: KB of the whole drawing
inline constexpr int kKeizokuStamp = 12;     // bytes 12..25: the same in every piece
inline constexpr int kKeizokuStampLength = 14;
inline constexpr int kKeizokuNext = 26;      // 14 bytes: "M:" + next file name
inline constexpr int kKeizokuNextLength = 14;

inline bool is_keizoku(const uint8_t* record) {
  return std::memcmp(record, kKeizokuMark, 12) == 0;
}

// The next-piece field, cut at its first blank (empty in the last piece).
inline std::string keizoku_next(const uint8_t* record) {
  std::string s(reinterpret_cast<const char*>(record) + kKeizokuNext, kKeizokuNextLength);
  size_t blank = s.find_first_of(std::string(" \0", 2));
  return blank == std::string::npos ? s : s.substr(0, blank);
}

}  // namespace drwopenr
