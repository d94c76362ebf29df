// Display texts of entity names on sheets and of map-sheet names.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4nonmex/y4nonmex.h"

namespace {

std::string run(void (*f)(int32_t, const uint8_t*, uint8_t*), const std::string& name) {
  uint8_t in[41] = {}, out[41] = {};
  qor::pstr_set(in, name, 40);
  f(201, in, out);
  return std::string(qor::pstr_view(out));
}

TEST(Y4nonmexDisplay, EntityNames) {
  const struct {
    const char* name;
    const char* rep;
    const char* enam;
  } cases[] = {
      {" 00012#K-1   ", "K-1", "00012:K-1"},
      {" 00012#      ", "00012", "00012:"},
      {"NOHASH   ", "NOHASH", "NOHASH"},
      {" 00007#境界点１", "境界点１", "00007:境界点１"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(SHT_DISP_REP, c.name), c.rep) << c.name;
    EXPECT_EQ(run(SHT_DISP_ENAM, c.name), c.enam) << c.name;
  }
  // A 40-byte name part whose last double-byte character would straddle
  // byte 40 of the whole name is cut before it.
  const std::string long_name = "1#" + std::string(37, 'A') + "点";
  EXPECT_EQ(run(SHT_DISP_ENAM, long_name), "1:" + std::string(37, 'A'));
}

TEST(Y4nonmexDisplay, MapSheetNames) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"  IV-12  ", "IV-12"}, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN"},
               {"ABCDEFGHIJKLM図", "ABCDEFGHIJKLM"}, {"    ", ""}};
  for (const auto& c : cases) {
    uint8_t t[256] = {};
    qor::pstr_set(t, c.in);
    GET_CHG_ZKAKU(t);
    EXPECT_EQ(std::string(qor::pstr_view(t)), c.out) << c.in;
  }
}

}  // namespace
