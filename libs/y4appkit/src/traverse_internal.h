// The traverse point entry as the point service runs it (requests 10 and
// 13): the tables are opened and closed around one request.
#pragma once

#include <cstddef>
#include <cstdint>

namespace appkit {

// Offsets of the request record of requests 10 and 13 (169 bytes).
namespace trvreq {
inline constexpr size_t kFirst = 1, kSecond = 42;     // 41 bytes each
inline constexpr size_t kControl1 = 83, kValue = 84, kControl2 = 86;
inline constexpr size_t kChanged1 = 87, kChanged2 = 128;  // 41 bytes each
inline constexpr size_t kResult = 83;
inline constexpr size_t kSize = 169;
}  // namespace trvreq

struct TrvArgs {
  void* edb = nullptr;
  const uint8_t* instrument = nullptr;  // length-prefixed, up to 40
  const uint8_t* backsight = nullptr;
  uint8_t shift = 0;                    // a step moves the instrument on
  int16_t mode = 0;                     // naming mode 0..3
  uint8_t vertical_kind = 0;            // 1: a level sight has vertical angle 0
  uint8_t* study = nullptr;             // bytes 2..52 of the service's study data;
                                        // study[0] bit 0: slope form
  uint8_t* first_sighted = nullptr;     // in and out, length-prefixed, up to 40
  uint8_t* last_sighted = nullptr;
  uint8_t* result = nullptr;
};

void TRV_OPEN();
void TRV_CLOSE();
void TRV_INPUT(const TrvArgs& args);
void TRV_RETRY(const TrvArgs& args);

}  // namespace appkit
