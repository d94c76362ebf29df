// Continuation headers as the write-out writes them at the start of every
// piece of a split drawing, for the loading tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace drwopenr_test {

// `size_kb` the whole drawing; `minute` tells split drawings apart (it is
// part of the stamp every piece repeats); `next` the next piece's file name
// ("M:" is put in front), empty in the last piece.
inline std::string keizoku_header(int16_t size_kb, int16_t minute, const std::string& next) {
  std::string h(2048, '\0');
  std::memcpy(h.data(), "**継続ＤＢ**", 12);
  int16_t words[7] = {size_kb, 2026, 12, 17, 16, minute, 26};
  std::memcpy(h.data() + 12, words, sizeof words);
  std::string field = next.empty() ? std::string(14, ' ') : "M:" + next;
  field.resize(14, ' ');
  std::memcpy(h.data() + 26, field.data(), 14);
  return h;
}

}  // namespace drwopenr_test
