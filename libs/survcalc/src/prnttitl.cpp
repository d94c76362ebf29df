// Title block of the traverse computation list.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "survcalc/constants.h"
#include "survcalc/title.h"
#include "survcalc/tolerance.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"

namespace {

// Prints the title block through the free-list calls from top to bottom, so the order of the
// statements is the layout on paper. print_title reads class, accuracy and order from the input
// sheet, gets the limits from SEIGEN_GET and lets the form replace heading, title and date. Each
// text passes through here and is cut to at most 80 bytes, at a place that safe_cut chooses.
void text(const std::string& t) {
  qor::PStr p(t.substr(0, qor::safe_cut(t, 80)));
  FREE_ST_TEXT(p.raw());
}

// Margin and the 42 blanks every line of the block but the title starts
// with.
void indent() {
  DUMMY_BLK_TI();
  FREE_ST_SPACE(42);
}

void constant(int32_t v) { FMPRA(v, 3, 0, 1, 3); }

// A length-prefixed text item of record 1 of `capacity` bytes with its
// length byte; empty when the item has no value.
std::string text_item(const SHEET_REC* sheet, int16_t item, int16_t bytes) {
  uint8_t buf[256] = {};
  bool found = false;
  int32_t st = 1;
  GET_SDBM_DATA(sheet, item, 1, buf, bytes, &found, &st);
  if (st != 0) return {};
  // The length byte takes one of the bytes, so 33 leaves room for 32. The limit also guards
  // against a stored length larger than the item; bytes itself must not exceed the 256 of the
  // buffer.
  const size_t n = buf[0] < bytes ? buf[0] : bytes - 1;
  return std::string(reinterpret_cast<const char*>(buf + 1), n);
}

// A failed read gives 0, which then counts as class, accuracy or order 0.
int32_t byte_item(const SHEET_REC* sheet, int16_t item) {
  int8_t v = 0;
  bool found = false;
  int32_t st = 1;
  GET_SDBM_DATA(sheet, item, 1, &v, 1, &found, &st);
  return st == 0 ? v : 0;
}

// Takes four values of a limits row: a fixed part and a factor of √n in seconds for the direction,
// then a fixed part and a factor of √s in millimetres for the position. The values 10, 20, 30, 40
// print as 10″ + 20″√n and 30mm + 40mm√s.
void tolerance_lines(const char* direction_label, const char* position_label,
                     const int32_t* row) {
  indent();
  text(direction_label);
  constant(row[0]);
  text("″ +");
  constant(row[1]);
  text("″√n");
  FREE_ST_LF(2);
  indent();
  text(position_label);
  constant(row[2]);
  text("mm +");
  constant(row[3]);
  text("mm√s");
  FREE_ST_LF(2);
}

// m points to three errors: the angle in radians, printed in seconds, then X and Y. The line feed
// is left to the caller.
void error_line(const char* a, const char* x, const char* y, const double* m) {
  indent();
  text(a);
  FMPRA(m[0] * survcalc::kRhoSeconds, 4, 0, 1, 4);
  text(x);
  FMPRA(m[1], 3, 3, 1, 7);
  text(y);
  FMPRA(m[2], 3, 3, 1, 7);
}

}  // namespace

namespace survcalc {

// Classes outside 1 to 6 give four blanks, so the line is still printed.
const char* accuracy_name(int32_t accuracy_class) {
  static const char* const kNames[6] = {"甲一", "甲二", "甲三", "乙一", "乙二", "乙三"};
  return accuracy_class >= 1 && accuracy_class <= 6 ? kNames[accuracy_class - 1] : "    ";
}

void print_title(const SHEET_REC* input, int16_t class_item, int32_t junctions,
                 const double* errors, const TitleForm& form) {
  // The three values must lie in consecutive items: kind at class_item, then accuracy, then order.
  const int32_t kind = byte_item(input, class_item);
  const int32_t accuracy = byte_item(input, int16_t(class_item + 1));
  const int32_t order = byte_item(input, int16_t(class_item + 2));
  int32_t row[10] = {}, result = 0;
  // The limits are looked up by a two-digit code: kind 2 with accuracy 3 asks for 23.
  SEIGEN_GET(kind * 10 + accuracy, row, &result);

  FREE_ST_LF(3);
  DUMMY_BLK_TI();
  FREE_ST_SPACE(54);
  text(form.heading ? form.heading : "＊＊　　多角測量座標計算簿　　＊＊");
  FREE_ST_LF(1);
  if (form.subtitle && *form.subtitle) {
    DUMMY_BLK_TI();
    FREE_ST_SPACE(54);
    text(form.subtitle);
  }
  FREE_ST_LF(4);

  DUMMY_BLK_TI();
  FREE_ST_SPACE(55);
  // Without a title from the form, items 1 and 2 of the sheet are joined into one line, which
  // text() cuts if it is too long.
  text(form.title ? std::string(qor::pstr_view(form.title))
                  : text_item(input, 1, 33) + text_item(input, 2, 33));
  FREE_ST_LF(3);
  const std::string date =
      form.date ? std::string(qor::pstr_view(form.date)) : text_item(input, 5, 17);

  // The errors pointer is read only when the form asks for errors. It must then hold six values
  // for two junctions, the second three starting at errors + 3, and three values otherwise.
  if (!form.errors) {
    // Neither the units line nor the errors.
  } else if (junctions == 2) {
    indent();
    FREE_ST_SPACE(14);
    text("″");
    text("                   m ");
    text("                      m ");
    FREE_ST_LF(1);
    error_line("Ｍα１  =  ", "      ＭＸ１  =  ", "      ＭＹ１  =  ", errors);
    FREE_ST_LF(1);
    error_line("Ｍα２  =  ", "      ＭＸ２  =  ", "      ＭＹ２  =  ", errors + 3);
    FREE_ST_LF(2);
  } else {
    indent();
    FREE_ST_SPACE(12);
    text("″");
    text("                 m ");
    text("                    m ");
    FREE_ST_LF(1);
    error_line("Ｍα  =  ", "      ＭＸ  =  ", "      ＭＹ  =  ", errors);
    FREE_ST_LF(4);
  }

  indent();
  text("次　数　　:  ");
  FMPRA(order, 1, 0, 1, 1);
  FREE_ST_LF(2);
  indent();
  text("精度区分　:  ");
  text(accuracy_name(accuracy));
  FREE_ST_LF(2);

  // Kind 1 has a single set of limits. Other kinds print two: routes of 500 m or more take the
  // limits of kind 1, shorter ones their own. Accuracy 3 of kind 2 thus prints the row of 13 first
  // and that of 23 after it.
  if (kind == 1) {
    tolerance_lines("許容範囲　方向角の閉合差　　:  ", "　　　　　水平位置の閉合差　:  ", row);
  } else {
    int32_t long_row[10] = {};
    SEIGEN_GET(10 + accuracy, long_row, &result);
    indent();
    text("許容範囲　多角路線長 500m以上");
    FREE_ST_LF(2);
    tolerance_lines("　　　　　　方向角の閉合差　　:  ", "　　　　　　水平位置の閉合差　:  ",
                    long_row);
    indent();
    text("　　　　　多角路線長 500m未満");
    FREE_ST_LF(2);
    tolerance_lines("　　　　　　方向角の閉合差　　:  ", "　　　　　　水平位置の閉合差　:  ", row);
  }

  if (form.scale) {
    indent();
    text("縮尺係数        　:");
    FMPRA(form.scale_factor, 2, 6, 1, 9);
  }

  FREE_ST_LF(3);
  indent();
  text("計算年月日  " + date);
  FREE_ST_LF(1);
}

}  // namespace survcalc

extern "C" {

// The left margin of the block; indent adds 42 more blanks, so ordinary lines start after 66.
void DUMMY_BLK_TI(void) { FREE_ST_SPACE(24); }

void PRNTTITL(const SHEET_REC* input, int16_t class_item, int32_t junctions,
              const double* errors) {
  // A default TitleForm leaves the choice of heading, title, date and optional lines to that
  // type's initial values.
  survcalc::print_title(input, class_item, junctions, errors, survcalc::TitleForm{});
}

}  // extern "C"
