// RADTRAVF's book: two routes computed on their input sheets and printed
// into one list of 35 lines a page.
#include <gtest/gtest.h>

#include "qortest/golden.h"
#include "radial_fixture.h"
#include "y4appkit/free_list.h"

namespace radtest {
namespace {

class Book : public Radial {
 protected:
  std::string print(std::initializer_list<int32_t> sheets) {
    SHEET_REC list{};
    int32_t st = -1;
    READ_SHEET(PStr(kBookForm).raw(), 60, &list, &st);
    EXPECT_EQ(st, 0);
    bool first = true;
    for (int32_t n : sheets) {
      SHEET_REC input{};
      READ_SHEET(PStr(radtrav::kInputSheet).raw(), n, &input, &st);
      int32_t result = -1;
      radtrav::CAL_AP(radtrav::Build::Free, &input, &result);
      EXPECT_EQ(result, 0) << n;
      radtrav::KEISAN_OUT(&input, &list, &first);
      WRITE_SHEET(&input, &st);
    }
    EXPECT_FALSE(first);
    WRITE_SHEET(&list, &st);
    return book_text(stored(60));
  }
};

TEST_F(Book, TwoRoutesOverTwoPages) {
  book_routes();
  qortest::expect_golden_file(std::string(RADTRAV_GOLDEN) + "/book.txt", print({61, 62}));
}

TEST_F(Book, WholeMinuteAngles) {
  book_routes();
  conditions(3, -60);
  const std::string text = print({62});
  // 270°30'40" to the minute: degrees and minutes, then blanks.
  EXPECT_NE(text.find("270-31         "), std::string::npos) << text;
  EXPECT_EQ(text.find("270-31-"), std::string::npos) << text;
}

}  // namespace
}  // namespace radtest
