// Module EDBSRV: small element-database routines over the framework's
// request stubs, on the program's EDB. Names are length-prefixed (41
// bytes).
#pragma once

#include <cstdint>

namespace cashfig1 {

// The element of a name and kind; 0 when there is none.
void EDB_ENM_EID(const uint8_t* name, int8_t kind, int32_t* id);
// The figure pointer of an element; 0 on error.
int32_t EDB_EID_FIP(int32_t id);
// The name of the element of a kind that owns a figure pointer; empty on
// error.
void EDB_FIP_ENM(uint8_t* edb, int8_t kind, int32_t fip, uint8_t* name);
// The number of characters 2 to 6 of a name.
void EDB_ENM_NUM(const uint8_t* name, int32_t* number);
// The name replaced by the current name of the element of that kind that
// carries the name's number (left when there is none).
void EDB_ENM_CHG(int8_t kind, uint8_t* name);

}  // namespace cashfig1
