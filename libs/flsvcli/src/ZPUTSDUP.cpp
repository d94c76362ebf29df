// Replaces a sheet's "dup" item by the given file.
#include "cabinet_path.h"
#include "put_role.h"

extern "C" void ZPUTSDUP(int32_t sheet, const uint8_t* path80) { flsvcli::put_role(sheet, "dup", path80); }
