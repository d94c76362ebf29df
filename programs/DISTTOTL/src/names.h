// DISTTOTL: the district name of a page and the land category name of a
// parcel, from the land-register code tables (opened by the caller:
// CKU_STT, and the category table opened here for each search).
#pragma once

#include <cstdint>
#include <string>

namespace disttotl {

// The name of district `code` on a page: the name of its thousand
// (code rounded down to 1000s) without trailing blanks, followed directly
// by the name of the code itself when it is not a whole thousand; padded
// with blanks to 40 bytes when the last search found its district; cut at
// 40 bytes by whole characters. A district that is not found adds nothing.
std::string CKU_NAME_SET(int32_t code);

// The name of land category `code` in 20 columns (a two-byte character
// that would end past column 20 gives way to a blank); 20 blanks and a
// status other than 0 when the category is not found.
void TIMO_NAM_GET(int32_t code, std::string* name, int32_t* status);

}  // namespace disttotl
