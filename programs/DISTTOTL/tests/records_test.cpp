/*
 * Reads the filled records back as raw bytes at fixed offsets, not through the struct's fields, so
 * a moved or resized field shows up as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/record.h"
#include "records.h"

namespace {

using disttotl::DETAIL_REC;
using disttotl::PAGE_REC;

// The first byte at the offset is the length; the text follows without a terminator.
std::string text_at(const void* rec, size_t at) {
  const auto* p = static_cast<const uint8_t*>(rec) + at;
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

double real_at(const void* rec, size_t at) {
  double v;
  // Copied bytewise because the packed records put doubles at odd offsets such as 101.
  std::memcpy(&v, static_cast<const uint8_t*>(rec) + at, sizeof v);
  return v;
}

TEST(Records, DetailLinesFirstLineFieldsOnlyOnLineOne) {
  disttotl::DetailValues v{"12-3", "土地12-3", "宅地", 123.45651, "第1号", "A1", 50.5};
  DETAIL_REC first, second;
  // A fill that no setter writes by itself makes untouched bytes visible.
  std::memset(&first, 0xEE, sizeof first);  // the sheet's initialised record
  std::memset(&second, 0xEE, sizeof second);
  disttotl::MEISAI_DAT_SET(v, 1, &first);
  disttotl::MEISAI_DAT_SET(v, 2, &second);
  EXPECT_EQ(text_at(&first, 0), "12-3");
  EXPECT_EQ(text_at(&first, 17), "土地12-3");
  EXPECT_EQ(text_at(&first, 58), "宅地");
  EXPECT_EQ(text_at(&first, 79), "第1号");
  EXPECT_EQ(text_at(&first, 94), "A1");
  EXPECT_DOUBLE_EQ(real_at(&first, 101), 123.457);
  EXPECT_DOUBLE_EQ(real_at(&first, 109), 50.5);
  EXPECT_EQ(text_at(&second, 79), "第1号");
  EXPECT_DOUBLE_EQ(real_at(&second, 109), 50.5);
  const auto* b = reinterpret_cast<const uint8_t*>(&second);
  for (size_t i = 0; i < 79; ++i) EXPECT_EQ(b[i], 0xEE) << i;
  for (size_t i = 101; i < 109; ++i) EXPECT_EQ(b[i], 0xEE) << i;
  for (size_t i = 117; i < 134; ++i) EXPECT_EQ(b[i], 0xEE) << i;
}

TEST(Records, DetailTextsCutByWholeCharacters) {
  disttotl::DetailValues v;
  v.record_text = "A東東東";  // 7 bytes: the last character does not fit 6
  DETAIL_REC r{};
  disttotl::MEISAI_DAT_SET(v, 2, &r);
  // One byte and two two-byte characters make 5; the sixth byte cannot hold half a character.
  EXPECT_EQ(text_at(&r, 94), "A東東");
}

TEST(Records, PageRecordHeadsInTheirPlacesAndDistrictTotalOnTheLastPage) {
  const std::array<std::string, 7> heads = {"h3", "h4", "h5", "h6", "h7", "h8", "h9"};
  disttotl::PageValues v{"東町西区", "1", "20", 10.5, 99.25, false};
  PAGE_REC r;
  std::memset(&r, 0, sizeof r);
  disttotl::HEAD_DAT_SET(v, heads, "甲一", &r);
  EXPECT_EQ(text_at(&r, 0), "東町西区");
  // The offsets follow the record's order, not the order of the heads: h4 lies at 86, after h7,
  // and h9 behind the areas.
  const std::pair<size_t, const char*> at[] = {{41, "h3"},  {56, "h5"},  {71, "h7"}, {86, "h4"},
                                               {101, "h6"}, {116, "h8"}, {186, "h9"}};
  for (const auto& [off, want] : at) EXPECT_EQ(text_at(&r, off), want) << off;
  EXPECT_EQ(text_at(&r, 131), "甲一");
  EXPECT_EQ(text_at(&r, 136), "1");
  EXPECT_EQ(text_at(&r, 153), "20");
  EXPECT_DOUBLE_EQ(real_at(&r, 170), 10.5);
  // The zero comes from the memset above, which shows that the total was not written.
  EXPECT_DOUBLE_EQ(real_at(&r, 178), 0.0);  // not the district's last page
  // The same record is filled again, so the 99.25 can only come from this second call.
  v.district_last = true;
  disttotl::HEAD_DAT_SET(v, heads, "    ", &r);
  EXPECT_DOUBLE_EQ(real_at(&r, 178), 99.25);
  EXPECT_EQ(text_at(&r, 131), "    ");
}

}  // namespace
