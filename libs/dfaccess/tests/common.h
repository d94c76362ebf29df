// Helpers shared by the DFACCESS tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace dfatest {

// Ties the tests to one default drawing path, with helpers that stamp it, read its raw bytes, hold
// it open for a scope and convert length-prefixed strings.
inline constexpr const char* kPath = "B:\\T.DRW";

inline std::filesystem::path host(const char* suite = kPath) { return qor::host_path(suite).path; }

inline std::string bytes_of(const char* suite = kPath) { return qortest::read_file(host(suite)); }

// Create a drawing and close it once, so that it carries the current stamp.
inline void make_current(int16_t cls = 0, const char* suite = kPath) {
  dfa_dbcb cb{};
  // A failed assertion returns from this helper alone, so the calling test records the failure and
  // still runs on.
  ASSERT_EQ(db_open_ex(&cb, suite, cls, 0), 0);
  db_close(&cb);
}

inline uint8_t* raw(db_element_ex& r) { return reinterpret_cast<uint8_t*>(&r); }
inline const uint8_t* raw(const db_element_ex& r) { return reinterpret_cast<const uint8_t*>(&r); }

inline std::string pstr(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }
// The length goes into one byte, so s may hold at most 255 bytes, and p needs s.size() + 1; "AB"
// becomes 2, 'A', 'B' with no terminator.
inline void set_pstr(uint8_t* p, const std::string& s) {
  p[0] = uint8_t(s.size());
  std::memcpy(p + 1, s.data(), s.size());
}

struct Open {
  dfa_dbcb cb{};
  int16_t rc;
  explicit Open(const char* suite = kPath, int16_t cls = 0, uint8_t prot = 0) {
    rc = db_open_ex(&cb, suite, cls, prot);
  }
  ~Open() { db_close(&cb); }
};

}  // namespace dfatest
