// Registry wrapper stand-in: the form system reads the suite's settings
// under SOFTWARE\Qor through an opened key. Values are looked up for the
// current user first, then for the local machine; value names compare
// without regard to ASCII case ("TQD" and "Tqd" are one value).
#pragma once

#include <cstdint>

extern "C" {

// Opens the subkey of SOFTWARE\Qor (e.g. "QorSYS") into `key`. 0 on
// success; 2 when the key exists for neither the user nor the machine (the
// key is then still usable and gives every value its default).
int32_t CdsRegOpenQor(const char* subkey, uint32_t* key);
// The value `name` of the key into `buffer` (128 bytes, zero-terminated,
// cut without splitting a double-byte character), or `def` when the value
// is missing. 0 when the value was found, 2 when the default was given, 6
// for a key that is not open.
int32_t CdsRegQValue(uint32_t key, const char* name, const char* def, char* buffer);
int32_t CdsRegClose(uint32_t key);
}
