// Keys of the side-length and triangle tables.
#include "tables/side_table_keys.h"

#include <cstdio>

#include "qcore/text.h"
#include "y4appkit/side_tables.h"

namespace appkit::side_tables {

bool make_key(int32_t first, int32_t second, std::string& key) {
  // An N 6 field holds -99999 to 999999.
  auto fits = [](int32_t n) { return n >= -99999 && n <= 999999; };
  key.clear();
  if (!fits(first) || !fits(second)) return false;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%6d%6d", int(first), int(second));
  key = buf;
  return true;
}

}  // namespace appkit::side_tables

extern "C" void MAKE_RDB_KEYNM(int32_t first, int32_t second, uint8_t* key13) {
  std::string key;
  appkit::side_tables::make_key(first, second, key);
  qor::pstr_set(key13, key, 12);
}
