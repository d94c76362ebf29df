// Item values: unset values and the checks shown as blanks, the texts by
// kind, values typed, refused and picked from the popup "一覧選択", parcel
// names for printed lists and Y4ZVQSUB's entity-name format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "form_fixture.h"
#include "item_values.h"
#include "qcore/record.h"
#include "y4conlib/console.h"
#include "y4listct/screen.h"
#include "zvq_calls.h"

namespace {

using namespace listct_test;

class ItemValues : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    form_ = new_form();
    add_item(form_.get(), {.kind = 'N', .width = 5, .title = "[NO  ]", .unset = -1, .lo = 1});
    add_item(form_.get(), {.kind = 'R', .width = 7, .title = "[AREA      ]", .unset = -99.0,
                           .lo = -1000, .hi = 1000, .decimals = 2});
    add_item(form_.get(), {.kind = 'D', .width = 8, .title = "[DATE      ]", .lo = 19000101,
                           .hi = 20991231});
    add_item(form_.get(), {.kind = 'K', .width = 2, .title = "[KIND    ]", .unset = 0,
                           .dic_first = 1, .dic_last = 2});
    add_item(form_.get(), {.kind = 'C', .width = 6, .title = "[NAME  ]"});
    add_item(form_.get(), {.kind = 'I', .width = 2, .title = "[STAKE           ]"});
    DIC_ADD(form_.get(), 1, qor::PStr(cp(u8"宅地")).raw());
    DIC_ADD(form_.get(), 2, qor::PStr(cp(u8"田")).raw());
    FORM_CLM_DEF(form_.get(), 2);
    screen_.input_row = 0;
    screen_.first_visible = 2;
    screen_.last_visible = 6;
    IBUFF_CLR(form_.get(), &values_);
  }
  void TearDown() override { qor::con::reset(); }
  std::string shown(const ITEM_VALUES& v) {
    uint8_t l[81];
    qor::pstr_set(l, std::string(70, '.'), 80);
    MAKE_MSG_ALL(nullptr, form_.get(), &screen_, &v, l);
    return qor::cp932_to_utf8(str(l));
  }
  int buzzers() {
    int n = 0;
    for (const std::string& l : qor::con::call_log()) n += l.rfind("BUZZER", 0) == 0;
    return n;
  }
  std::unique_ptr<FORM_TABLE> form_;
  LIST_SCREEN screen_{};
  ITEM_VALUES values_;
};

TEST_F(ItemValues, UnsetAndInvalidValuesShowBlank) {
  EXPECT_EQ(qor::ld_i32(values_.slots[0]), -1);
  EXPECT_EQ(qor::ld_f64(values_.slots[1]), -99.0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(values_.slots[4]), 60), std::string(60, ' '));
  // Nothing entered: only the C item writes (its blanks).
  EXPECT_EQ(shown(values_), std::string(41, '.') + "      " + std::string(23, '.'));
  ITEM_VALUES v = values_;
  qor::st_f64(v.slots[1], -99.000001);  // within 0.00001 of unset
  qor::st_i32(v.slots[2], 18991231);    // before the first date
  qor::st_i32(v.slots[3], 3);           // not in the dictionary
  qor::st_i32(v.slots[5], 8);           // not a stake kind
  EXPECT_FALSE(VAL_CHECK(form_.get(), 2, &v));
  EXPECT_FALSE(VAL_CHECK(form_.get(), 3, &v));
  EXPECT_FALSE(VAL_CHECK(form_.get(), 4, &v));
  EXPECT_FALSE(VAL_CHECK(form_.get(), 6, &v));
  EXPECT_EQ(shown(v), shown(values_));

  qor::st_i32(v.slots[0], 42);
  qor::st_f64(v.slots[1], 12.345);
  qor::st_i32(v.slots[2], 20261218);
  qor::st_i32(v.slots[3], 2);
  std::memcpy(v.slots[4], "ABCDEFGH", 8);
  qor::st_i32(v.slots[5], 9);
  // Item columns 1, 7, 19, 31, 41, 49: R in width + decimals, the K and I
  // names one blank after their codes.
  EXPECT_EQ(shown(v),
            u8s(u8".   42.    12.35...2026/12/18.. 2.田.....ABCDEF.. 9.その他          .."));
}

TEST_F(ItemValues, KindKRefusedWithTheBuzzerAndShownAgain) {
  CCB ccb{};
  CON_OPEN(&ccb, 70, 1);
  qor::st_i32(values_.slots[3], 1);
  qor::con::use_script("type 7\n");
  int32_t number = 1, key = -1;
  uint8_t text[81] = {}, pn[81] = {}, fn[81] = {};
  double real = 0;
  int32_t date = 0, point = 0, parcel = 0;
  CS_I_FLD(nullptr, form_.get(), &screen_, &ccb, 4, &number, text, &real, &date, pn, fn, &point,
           &parcel, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(number, 7);
  bool changed = false;
  NON_FUNCTION_CHK_FLD(&changed, form_.get(), &screen_, &ccb, 4, &number, text, &real, &date,
                       &point, &parcel, &values_);
  EXPECT_FALSE(changed);
  EXPECT_EQ(buzzers(), 1);
  EXPECT_EQ(number, 1);  // the stored code back in the field
  EXPECT_EQ(qor::ld_i32(values_.slots[3]), 1);
  const int column = form_->items[3].column;
  EXPECT_EQ(qor::con::window_line(qor::con::window_of(&ccb), 0).substr(size_t(column), 2), " 1");
  number = 2;
  NON_FUNCTION_CHK_FLD(&changed, form_.get(), &screen_, &ccb, 4, &number, text, &real, &date,
                       &point, &parcel, &values_);
  EXPECT_TRUE(changed);
  EXPECT_EQ(qor::ld_i32(values_.slots[3]), 2);
  EXPECT_EQ(qor::con::window_line(qor::con::window_of(&ccb), 0).substr(size_t(column + 3), 3),
            u8s(u8"田"));
  CON_CLOSE(&ccb);
}

TEST_F(ItemValues, ListPopupFillsTheFieldAsIfTyped) {
  CCB ccb{};
  CON_OPEN(&ccb, 70, 1);
  // The popup entry, then the dictionary line of code 2; then the popup
  // entry left with the end key.
  qor::con::use_script(u8s(u8"popup \"一覧選択\"\nclick 1 2\npopup 1\nkey 7\n"));
  int32_t number = 0, key = -1, date = 0, point = 0, parcel = 0;
  uint8_t text[81] = {}, pn[81] = {}, fn[81] = {};
  double real = 0;
  CS_I_FLD(nullptr, form_.get(), &screen_, &ccb, 4, &number, text, &real, &date, pn, fn, &point,
           &parcel, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(number, 2);
  const int column = form_->items[3].column;
  EXPECT_EQ(qor::con::window_line(qor::con::window_of(&ccb), 0).substr(size_t(column), 2), " 2");
  CS_I_FLD(nullptr, form_.get(), &screen_, &ccb, 4, &number, text, &real, &date, pn, fn, &point,
           &parcel, &key);
  EXPECT_EQ(key, -401);
  EXPECT_EQ(number, 2);
  CON_CLOSE(&ccb);
}

TEST(ItemTexts, ParcelNamesForListsAndTheEntityFormat) {
  EXPECT_EQ(y4listct::parcel_for_list(qor::PStr(" 00012#A-1").raw()),
            "   12:A-1" + std::string(13, ' '));
  // Y4ZVQSUB's two-argument format, not Y4APPKIT's routine of the same name.
  uint8_t text[81] = {};
  y4listct::zvq::enm_format(qor::PStr(" 00012#A-1").raw(), text);
  EXPECT_EQ(str(text), "   12:A-1       ");
  EXPECT_TRUE(y4listct::zvq::kui_chk(1, text));
}

}  // namespace
