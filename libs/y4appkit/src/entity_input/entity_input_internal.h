// Internal routines of the entity input (kind names, lookups, EDB_PIC_NAM)
// shared by its modules and reached by the unit tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace appkit {

// Module KINDNAME: the path of KINDNAME.INF in the environment folder (the
// file service linked and unlinked around the request; empty when the
// path would not fit in 80 characters) and the build of the figure-kind
// name table from it.
void KND_FNM_GET(uint8_t* path80);
void MAKE_KNDNAM_TBL();
// The figure-kind name table built from the text of a KINDNAME.INF.
void make_kndnam_tbl_from(std::string_view text);

// A length-prefixed text cut to `cap` bytes without splitting a character.
void put_pstr(uint8_t* dst, std::string_view s, size_t cap);

}  // namespace appkit
