// The output settings of a document's close, shared by both builds of the
// sheet-document wrappers: device and sense of "SVYSENSE.INF" (the first
// switch for a sense other than 1, the second for 1 and 2) and the mode
// bytes of the output-mode call.
#pragma once

#include <cstdint>
#include <string>

namespace coordarea::newapi {

struct Output {
  bool first = true, second = false;
  int32_t device = 1;
  uint8_t m1 = 0, m2 = 0;
};

Output output_settings();

// A length-prefixed text cut to `most` bytes at a whole character.
std::string text(const uint8_t* p, size_t most);

}  // namespace coordarea::newapi
