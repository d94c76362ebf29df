// Replaces a sheet's "hdt" item by the given file.
#include "cabinet_path.h"
#include "put_role.h"

extern "C" void ZPUTSHND(int32_t sheet, const uint8_t* path80) { flsvcli::put_role(sheet, "hdt", path80); }
