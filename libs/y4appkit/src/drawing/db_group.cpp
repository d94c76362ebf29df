// Sets of primitives: the bracket that makes the elements appended inside
// it a set, and the deletion of an element with the members of its sets.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "drawing/drawout_internal.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int16_t kSet = 13;

char g_name[16];
char g_msg[40];
int32_t g_first = 0;

std::string_view pview(const uint8_t* p) {
  return p ? std::string_view(reinterpret_cast<const char*>(p + 1), p[0]) : std::string_view{};
}

// Deletes `id` and the members of its sets; the caller's cursor stays.
void delete_element(const uint8_t* dbcb, int32_t id, std::set<int32_t>& seen) {
  appkit::walk_prm(dbcb, id, seen, [](uint8_t* copy, int32_t member, int16_t) { DB_IDDEL(copy, member); });
}

}  // namespace

extern "C" {

void STT_DB_GROUP(uint8_t* dbcb, const uint8_t* name, const uint8_t* msg) {
  qor::put_fixed(g_name, sizeof g_name, pview(name));
  qor::put_fixed(g_msg, sizeof g_msg, pview(msg));
  DB_EOF(dbcb);
  DB_RTN(dbcb, &g_first);
}

void END_DB_GROUP(uint8_t* dbcb) {
  int32_t end = 0;
  DB_EOF(dbcb);
  DB_RTN(dbcb, &end);
  appkit::Element set;
  set.i16(kSet);
  set.i16(0);
  set.b.insert(set.b.end(), g_name, g_name + sizeof g_name);
  set.b.insert(set.b.end(), g_msg, g_msg + sizeof g_msg);
  DB_PUT(dbcb, set.b.data(), int16_t(set.b.size()));
  for (int32_t id = g_first; id < end; ++id) {
    uint8_t b[4];
    std::memcpy(b, &id, 4);
    DB_PUT(dbcb, b, 4);
  }
  DB_SKP(dbcb);
}

void DEL_PRM_ID(uint8_t* dbcb, int32_t id) {
  std::set<int32_t> seen;
  delete_element(dbcb, id, seen);
}

}  // extern "C"
