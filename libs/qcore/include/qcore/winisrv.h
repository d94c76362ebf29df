// Module WINISRV: private-profile reads and writes with length-prefixed
// texts of up to 255 bytes; the file name is a suite path (qcore/paths.h),
// the file an INI file of qcore/settings.h. Static library `qcore_winisrv`.
#pragma once

#include <cstdint>

extern "C" {

int32_t W32SGETPRIVATEPROFILESTRING(const uint8_t* section, const uint8_t* key, const uint8_t* def,
                                    uint8_t* value, int32_t size, const uint8_t* file);
int32_t W32SWRITEPRIVATEPROFILESTRING(const uint8_t* section, const uint8_t* key,
                                      const uint8_t* value, const uint8_t* file);

}  // extern "C"
