// Form tables: counts, titles and short titles, short-title mode, the
// dictionary, the keyed-table fields, the column layout and the limits.
#include <gtest/gtest.h>

#include <cstring>

#include "form_fixture.h"

namespace {

using namespace listct_test;

TEST(FormTable, StartAddAndStoredItems) {
  auto form = new_form();
  EXPECT_EQ(form->display_count, 0);
  EXPECT_EQ(form->item_count, 0);
  EXPECT_EQ(DIC_MAX_GET(form.get()), 0);
  EXPECT_EQ(form->file_name[0], 0);

  ASSERT_EQ(add_item(form.get(), {.kind = 'N', .title = "NO    "}), LISTCT_OK);
  ASSERT_EQ(add_item(form.get(), {.kind = 'C', .title = "NAME"}), LISTCT_OK);
  ASSERT_EQ(add_item(form.get(), {.kind = 'R', .title = "AREA", .displayed = false}), LISTCT_OK);
  EXPECT_EQ(form->display_count, 2);
  EXPECT_EQ(form->item_count, 3);
  EXPECT_EQ(str(form->items[1].short_title), "NAME");
  EXPECT_EQ(str(form->items[2].short_title), "sAREA");
  EXPECT_EQ(form->items[2].dic_width, 4);
  // A displayed item after a stored one would take the stored one's place.
  EXPECT_EQ(add_item(form.get(), {.kind = 'N', .title = "X"}), LISTCT_BAD_ITEM);
  EXPECT_EQ(add_item(form.get(), {.kind = 'Q', .title = "X", .displayed = false}), LISTCT_BAD_ITEM);
  EXPECT_EQ(form->item_count, 3);

  FORM_FILE_NAME_PUT(form.get(), qor::PStr("C:\\LIST\\A.DBF").raw());
  uint8_t name[81];
  FORM_FILE_NAME_GET(form.get(), name);
  EXPECT_EQ(str(name), "C:\\LIST\\A.DBF");
  // Titles are kept to 40 bytes without half a character.
  auto long_form = new_form();
  add_item(long_form.get(), {.title = std::string(39, 'x') + cp(u8"漢")});
  EXPECT_EQ(str(long_form->items[0].title), std::string(39, 'x'));
}

TEST(FormTable, LimitsRefusedWithAResult) {
  auto form = new_form();
  for (int i = 0; i < 32; ++i) ASSERT_EQ(add_item(form.get(), {.title = "T"}), LISTCT_OK);
  EXPECT_EQ(add_item(form.get(), {.title = "T"}), LISTCT_FULL);
  EXPECT_EQ(add_item(form.get(), {.title = "T", .displayed = false}), LISTCT_FULL);
  EXPECT_EQ(form->item_count, 32);
  EXPECT_EQ(form->display_count, 32);
  for (int k = 0; k < 100; ++k) ASSERT_EQ(DIC_ADD(form.get(), int16_t(k), qor::PStr("d").raw()), 0);
  const DIC_ENTRY guard = form->dic[99];
  EXPECT_EQ(DIC_ADD(form.get(), 500, qor::PStr("over").raw()), LISTCT_FULL);
  EXPECT_EQ(DIC_MAX_GET(form.get()), 100);
  EXPECT_EQ(std::memcmp(&guard, &form->dic[99], sizeof guard), 0);
  // Items and entries outside the table read as nothing.
  uint8_t text[81];
  FORM_GET_KOU_MSG(form.get(), 33, text);
  EXPECT_EQ(text[0], 0);
  int32_t code = -1;
  DIC_GET(form.get(), 101, &code, text);
  EXPECT_EQ(code, 0);
}

TEST(FormTable, ShortTitleMode) {
  auto locked = new_form(false);
  FORM_KYO_MODE_CHG(locked.get(), true);
  EXPECT_FALSE(locked->short_mode);

  auto form = new_form();
  add_item(form.get(), {.kind = 'N', .title = "NO   "});
  add_item(form.get(), {.kind = 'K', .width = 3, .title = std::string(16, 'K'),
                        .short_title = "ABCDEFGHIJKL"});
  add_item(form.get(), {.kind = 'D', .width = 8, .title = std::string(14, 'D'), .short_title = "DAY"});
  add_item(form.get(), {.kind = 'D', .width = 8, .title = "DATE", .short_title = std::string(15, 'E')});
  uint8_t text[81];
  FORM_GET_KOU_MSG(form.get(), 2, text);
  EXPECT_EQ(str(text), std::string(16, 'K'));  // normal mode: the title as stored
  FORM_KYO_MODE_CHG(form.get(), true);
  ASSERT_TRUE(form->short_mode);
  FORM_GET_KOU_MSG(form.get(), 2, text);
  EXPECT_EQ(str(text), "ABCDEFGHI");  // width 3 + dic_width 4 + 2
  FORM_GET_KOU_MSG(form.get(), 3, text);
  EXPECT_EQ(str(text), "DAY         ");
  FORM_GET_KOU_MSG(form.get(), 4, text);
  EXPECT_EQ(str(text), std::string(12, 'E'));
  FORM_GET_LST_MSG(form.get(), 2, text);  // the rules reach every getter
  EXPECT_EQ(str(text), std::string(9, ' '));
  FORM_GET_INP_CLR(form.get(), 3, text);
  EXPECT_EQ(text[0], 12);

  // Columns follow the titles as the screen shows them.
  FORM_CLM_DEF(form.get(), 2);
  EXPECT_EQ(form->items[0].column, 1);
  EXPECT_EQ(form->items[1].column, 6);
  EXPECT_EQ(form->items[2].column, 6 + 9);
  EXPECT_EQ(form->items[3].column, 6 + 9 + 12);
}

TEST(FormTable, DictionaryLookups) {
  auto form = new_form();
  add_item(form.get(), {.kind = 'N', .title = "NO   "});
  add_item(form.get(), {.kind = 'K', .width = 3, .title = "KIND      ", .dic_first = 2, .dic_last = 4});
  DIC_ADD(form.get(), 1, qor::PStr("outside").raw());
  DIC_ADD2(form.get(), 10, qor::PStr(cp(u8"宅地")).raw(), qor::PStr("T").raw());
  DIC_ADD(form.get(), 20, qor::PStr("first").raw());
  DIC_ADD(form.get(), 20, qor::PStr("second").raw());
  uint8_t text[81];
  EXPECT_TRUE(FORM_DIC_CHK(form.get(), 2, 20, text));
  EXPECT_EQ(str(text), "first");
  EXPECT_FALSE(FORM_DIC_CHK(form.get(), 2, 1, text));  // entry 1 is not in the item's range
  EXPECT_EQ(text[0], 0);
  FORM_DIC_GET(form.get(), 2, 10, text);
  EXPECT_EQ(str(text), cp(u8"宅地"));
  FORM_KYO_MODE_CHG(form.get(), true);
  FORM_DIC_GET(form.get(), 2, 10, text);
  EXPECT_EQ(str(text), "T   ");  // the short text fitted to dic_width
  EXPECT_TRUE(FORM_DIC_CHK(form.get(), 2, 10, text));
  EXPECT_EQ(str(text), cp(u8"宅地"));
  form->items[1].dic_first = 4;
  form->items[1].dic_last = 3;
  EXPECT_FALSE(FORM_DIC_CHK(form.get(), 2, 20, text));
}

TEST(FormTable, KeyedTableFieldsAndPrintedLists) {
  auto form = new_form();
  struct Case {
    char kind;
    int16_t width, decimals;
    char type;
    int32_t field_width, field_decimals;
  } cases[] = {{'C', 3, 0, 'C', 5, 0},  {'C', 20, 0, 'C', 20, 0}, {'N', 7, 0, 'N', 7, 0},
               {'R', 10, 3, 'R', 10, 3}, {'D', 8, 0, 'D', 8, 0},   {'K', 2, 0, 'N', 5, 0},
               {'S', 6, 0, 'N', 6, 0},   {'I', 3, 0, 'N', 5, 0},   {'P', 16, 2, 'N', 5, 0},
               {'F', 16, 0, 'N', 5, 0}};
  for (const Case& c : cases)
    add_item(form.get(), {.kind = c.kind, .width = c.width, .title = std::string("T") + c.kind,
                          .decimals = c.decimals});
  for (int i = 0; i < int(std::size(cases)); ++i) {
    uint8_t title[81];
    char type = 0;
    int32_t width = 0, decimals = 0;
    FORM_GET_FOR_DB(form.get(), i + 1, title, &type, &width, &decimals);
    EXPECT_EQ(type, cases[i].type) << i;
    EXPECT_EQ(width, cases[i].field_width) << i;
    EXPECT_EQ(decimals, cases[i].field_decimals) << i;
  }
  // Printed lists: P and F six characters wider, the list text's blanks
  // before its two end characters.
  auto list = new_form();
  add_item(list.get(), {.kind = 'N', .title = "NO   "});
  add_item(list.get(), {.kind = 'P', .title = "POINT", .short_title = "PT"});
  std::memcpy(list->items[1].list_text + 1, "....|]", 6);
  list->items[1].list_text[0] = 6;
  uint8_t text[81];
  FORM_GET_KOU_MSG_LST(list.get(), 2, text);
  EXPECT_EQ(str(text), "POINT      ");
  FORM_GET_LST_MSG_LST(list.get(), 2, text);
  EXPECT_EQ(str(text), "....      |]");
  FORM_KYO_MODE_CHG(list.get(), true);
  FORM_GET_KOU_MSG_LST(list.get(), 2, text);
  EXPECT_EQ(str(text), "PT");
}

}  // namespace
