// RADTRAVF's book: two routes computed on their input sheets and printed
// into one list of 35 lines a page.
#include <gtest/gtest.h>

#include <algorithm>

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

TEST_F(Book, RouteThatDoesNotFitStartsANewPage) {
  book_routes();
  const std::string text = print({62, 61});
  // Route 62 takes 6 lines of page 1; route 61 needs 41 and starts page 2.
  const size_t page2 = text.find("=== page 2\n");
  ASSERT_NE(page2, std::string::npos) << text;
  const size_t first_row = text.find("\n      K ", page2);
  ASSERT_NE(first_row, std::string::npos) << text;
  // The mark, the title, then the headings line that ends at first_row.
  EXPECT_EQ(std::count(text.begin() + long(page2), text.begin() + long(first_row), '\n'), 2);
  EXPECT_NE(text.find("=== page 3\n"), std::string::npos);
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
