// Attribute, layer, view-field, extended-data and definition tables, and
// the drawing header.
#include <cmath>

#include "common.h"
#include "qcore/settings.h"

using namespace dfatest;

// An equal attribute gets the number it already has, and a new one gets the next number. The
// second open checks that lookups by value and by number still agree after a close.
TEST(DfaAttributes, FindOrAddAndNumbering) {
  qortest::TempWorkspace ws;
  make_current();
  float segs[10] = {2.0f, 1.0f};
  int16_t a1, a2, a3;
  {
    Open o;
    a1 = att_line_detail(&o.cb, 3, 2, 2, segs, "点線");
    a2 = att_line_detail(&o.cb, 3, 2, 2, segs, "点線");
    a3 = att_line_detail(&o.cb, 3, 2, 2, segs, "鎖線");
    EXPECT_EQ(a1, a2);
    // Only the name differs, so the name is part of what makes two attributes equal.
    EXPECT_NE(a1, a3);
    // A line of kind 2 with count 5 gets count 2 and the default dashes.
    float odd[10] = {9, 9, 9, 9, 9};
    int16_t a4 = att_line_ex(&o.cb, 1, 2, 5, odd);
    int16_t pen, kind;
    uint8_t n;
    float back[10];
    get_att_line_ex(&o.cb, a4, &pen, &kind, &n, back);
    EXPECT_EQ(n, 2);
    EXPECT_FLOAT_EQ(back[0], 2.0f);
    EXPECT_FLOAT_EQ(back[1], 1.0f);
    // Number 256 is never given out.
    int16_t last = 0;
    for (int p = 0; p < 300; ++p) last = att_pnt(&o.cb, int16_t(100 + p));
    // a1, a3 and a4 hold numbers 1 to 3, as a2 added nothing. The 300 points would end at 4 + 299
    // = 303, and the skipped number moves the last one to 304. The loop below asks for the same
    // 300 values again, which finds them and adds none.
    EXPECT_EQ(last, 304);  // points 4..303, 256 skipped
    for (int p = 0; p < 300; ++p) EXPECT_NE(att_pnt(&o.cb, int16_t(100 + p)), 256);
  }
  // The numbers and values survive a close.
  Open o;
  EXPECT_EQ(att_line_detail(&o.cb, 3, 2, 2, segs, "点線"), a1);
  int16_t pen, kind;
  uint8_t n;
  float back[10];
  char name[258];
  get_att_line_detail(&o.cb, a3, &pen, &kind, &n, back, name);
  EXPECT_EQ(pen, 3);
  EXPECT_STREQ(name, "鎖線");
  EXPECT_EQ(att_pnt(&o.cb, 100), 4);
  // Unknown numbers give the defaults.
  int16_t font;
  double size, ratio, slant, spacing;
  uint8_t base;
  get_att_symb_detail(&o.cb, 999, &pen, &font, &size, &ratio, &slant, &base, &spacing);
  EXPECT_EQ(font, 100);
  EXPECT_EQ(size, 5.3);
  // The variable still held 3 from the line attribute read above, so this 1 was written by the
  // call.
  EXPECT_EQ(pen, 1);
}

TEST(DfaAttributes, ArrowsAndSymbols) {
  qortest::TempWorkspace ws;
  make_current();
  Open o;
  // Values are corrected on the way in or out: the start kind 20 reads back as 0, and the end size
  // 0.0 as 1.2.
  int16_t a = att_arrow_ex(&o.cb, 20, 1, 2.0, 3, 2, 0.0);
  int16_t sk, sp, ek, ep;
  double ss, es;
  get_att_arrow_ex(&o.cb, a, &sk, &sp, &ss, &ek, &ep, &es);
  EXPECT_EQ(sk, 0);
  EXPECT_EQ(ek, 3);
  EXPECT_EQ(ep, 2);
  EXPECT_EQ(es, 1.2);
  int16_t kind, code;
  double size;
  get_att_arrow(&o.cb, att_arrow(&o.cb, 5, -3, 1.5), &kind, &code, &size);
  EXPECT_EQ(kind, 5);
  // The code was given as -3 and reads back without its sign.
  EXPECT_EQ(code, 3);
  int16_t s = att_symb_ex(&o.cb, 2, 101, 3.0, 0.9, 1);
  uint8_t italic;
  int16_t pen, font;
  double ratio;
  get_att_symb_ex(&o.cb, s, &pen, &font, &size, &ratio, &italic);
  EXPECT_EQ(italic, 1);
  EXPECT_NEAR(ratio, 0.9, 1e-9);
  EXPECT_EQ(att_symb_ex(&o.cb, 2, 101, 3.0, 0.9, 1), s);
}

// Layers are defined out of order and with gaps, so that the lowest free number, the highest
// number and the next defined number all differ. The second open checks the deletion and the reuse
// of the freed number after a close.
TEST(DfaLayers, DefineDeleteAndFreeNumbers) {
  qortest::TempWorkspace ws;
  make_current();
  double blk[9] = {0, 0, 2, 3, 0.3, 1.5, 0.5, 10, 20};
  uint8_t name[20];
  {
    Open o;
    for (int16_t l : {5, 1, 2}) {
      set_pstr(name, "L" + std::to_string(l));
      def_layer(&o.cb, l, name, 7, 8, blk);
    }
    int16_t v;
    get_lyno(&o.cb, &v);
    // 1 and 2 are taken, so 3 is the lowest free number even though 5 is in use.
    EXPECT_EQ(v, 3);
    max_layer(&o.cb, &v);
    EXPECT_EQ(v, 5);
    int16_t nx, st;
    nxt_layer(&o.cb, 2, &nx, &st);
    EXPECT_EQ(nx, 5);
    EXPECT_EQ(del_layer(&o.cb, 2), 0);
    // Deleting a layer that was never defined is reported by a result other than 0.
    EXPECT_NE(del_layer(&o.cb, 3), 0);
  }
  Open o;
  uint8_t out[20];
  int16_t v1, v2, st;
  double b[9];
  rep_layer(&o.cb, 2, out, &v1, &v2, b, &st);
  // The status is 1 for a number without a layer and 0 for one that is defined.
  EXPECT_EQ(st, 1);
  rep_layer(&o.cb, 5, out, &v1, &v2, b, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(pstr(out), "L5");
  EXPECT_EQ(v2, 8);
  int16_t lno;
  get_lyno(&o.cb, &lno);
  // Deleting layer 2 made it the lowest free number. Defining it again below moves the answer on
  // to 3.
  EXPECT_EQ(lno, 2);
  set_pstr(name, "again");
  def_layer(&o.cb, 2, name, 1, 1, blk);
  rep_layer(&o.cb, 2, out, &v1, &v2, b, &st);
  EXPECT_EQ(st, 0);
  get_lyno(&o.cb, &lno);
  EXPECT_EQ(lno, 3);
  // The companion record: colour default ((layer - 1) mod 10) + 2, value 1.
  char nm[258];
  int16_t colour, value;
  uint8_t flag;
  def_layer_note(&o.cb, 5, "注記");
  rep_layer_ex2(&o.cb, 5, nm, &colour, &value, &v1, &v2, b, &flag, &st);
  // This call gives the note as the name, while rep_layer still gives the "L5" from def_layer, so
  // the two texts are held apart.
  EXPECT_STREQ(nm, "注記");
  EXPECT_EQ(value, 1);
  rep_layer_note(&o.cb, 5, nm);
  EXPECT_STREQ(nm, "注記");
  // trnpw inverts trnwp.
  double X, Y, x, y;
  // Layer 5 has unequal factors 2 and 3 and further values that are not zero, so the round trip
  // cannot succeed merely because the transform is the identity.
  trnwp(&o.cb, 5, 3.5, -7.25, &X, &Y);
  trnpw(&o.cb, 5, X, Y, &x, &y);
  EXPECT_NEAR(x, 3.5, 1e-9);
  EXPECT_NEAR(y, -7.25, 1e-9);
  // Extended layers.
  uint8_t block[72] = {1, 2, 3};
  db_put_exlayer(&o.cb, 1200, "第一", 4, 5, block, "第二", 6, 7, 1);
  // Putting the same number again replaces the record: the first text and the display flag change.
  // After a single delete the number is gone, so no second record had been added.
  db_put_exlayer(&o.cb, 1200, "第一改", 4, 5, block, "第二", 6, 7, 0);
  char t1[258], t2[258];
  int16_t a, bb, c, d;
  uint8_t disp, blk2[72];
  ASSERT_EQ(db_get_exlayer(&o.cb, 1200, t1, &a, &bb, blk2, t2, &c, &d, &disp), 0);
  EXPECT_STREQ(t1, "第一改");
  EXPECT_STREQ(t2, "第二");
  EXPECT_EQ(disp, 0);
  int32_t mx;
  db_get_max_exlayer(&o.cb, &mx);
  EXPECT_EQ(mx, 1200);
  EXPECT_EQ(db_del_exlayer(&o.cb, 1200), 0);
  EXPECT_EQ(db_get_exlayer(&o.cb, 1200, t1, &a, &bb, blk2, t2, &c, &d, &disp), -1);
}

// Fields 1, 2 and 5 are defined, which leaves a gap at 3 and 4. The test checks how the gap, a
// deleted field and the current field are reported.
TEST(DfaViewFields, NumberingAndSearch) {
  qortest::TempWorkspace ws;
  make_current();
  double blk[9] = {100, 200, 1, 1, M_PI / 2, 0, 0, 0, 0};
  uint8_t name[20];
  {
    Open o;
    set_pstr(name, "ONE");
    def_vfield(&o.cb, 1, name, blk);
    set_pstr(name, "TWO");
    def_vfield(&o.cb, 2, name, blk);
    set_pstr(name, "FIVE");
    def_vfield(&o.cb, 5, name, blk);
  }
  Open o;
  int16_t n;
  max_vfno(&o.cb, &n);
  EXPECT_EQ(n, 5);
  dfa_vfield_rec r;
  rep_vfield(&o.cb, 3, &r);
  // A number inside the gap reads as its own negative and has a usable block, with 1.0 as its
  // third double.
  EXPECT_EQ(r.number, -3);
  EXPECT_EQ(qor::ld_f64(r.block + 16), 1.0);
  set_pstr(name, "FIVE");
  sch_vfield(&o.cb, name, &n);
  EXPECT_EQ(n, 5);
  get_vfno(&o.cb, &n);
  // The gap counts as taken, so the free number is 6 and not 3. Only the deletion of field 2 below
  // opens a lower one.
  EXPECT_EQ(n, 6);
  del_vfield(&o.cb, 2);
  get_vfno(&o.cb, &n);
  EXPECT_EQ(n, 2);
  rep_vfield(&o.cb, 2, &r);
  EXPECT_EQ(r.number, 0);
  def_cfield(&o.cb, 1);
  rep_vfield(&o.cb, 1, &r);
  // After def_cfield the number of a defined field also reads negative, so a caller must not take
  // a negative number to mean an undefined field.
  EXPECT_EQ(r.number, -1);
  double X, Y;
  // Subtracting the origin (100, 200) leaves (0, 10), and turning that back by 90 degrees gives
  // (10, 0).
  trnav(&o.cb, 5, 100, 210, &X, &Y);
  EXPECT_NEAR(X, 10, 1e-9);
  EXPECT_NEAR(Y, 0, 1e-9);
  // X and Y are both input and output here. The result is right only if the call no longer needs
  // its inputs once it writes the first output.
  trnva(&o.cb, 5, X, Y, &X, &Y);
  EXPECT_NEAR(X, 100, 1e-9);
  EXPECT_NEAR(Y, 210, 1e-9);
  // Star flag in the 16th character.
  dfa_vfield_name f{};
  f.number = 7;
  set_pstr(f.name, "STAR");
  def_vfield2(&o.cb, 1, &f, blk);
  uint8_t star = 0;
  rep_vfield2(&o.cb, 7, &star, &r);
  EXPECT_EQ(star, 1);
  // The name comes back without the flag character, so the flag does not show up in the text.
  EXPECT_EQ(pstr(r.name), "STAR");
}

TEST(DfaExData, RecordsNamesAndElementItems) {
  qortest::TempWorkspace ws;
  make_current();
  {
    Open o;
    int32_t before = 0;
    int16_t got, st;
    // With number 0 and no buffer the call only answers how many records of the kind exist. The
    // checks below are relative to this count, so they don't depend on what a new drawing holds.
    db_get_ex(&o.cb, 7, &before, nullptr, 0, &got, &st);
    // 12 bytes of kind 7: two records and 2 bytes kept for the next call.
    uint8_t w[12] = {};
    for (int i = 0; i < 12; ++i) w[i] = uint8_t(i + 1);
    int32_t no = -1;
    db_put_ex(&o.cb, 7, &no, w, 12, &got, &st);
    // Records of kind 7 are 5 bytes long, so 10 of the 12 bytes are taken as two records, and the
    // bytes 11 and 12 wait.
    EXPECT_EQ(got, 10);
    uint8_t w2[3] = {0x21, 0x22, 0x23};
    no = -1;
    // Three more bytes complete the third record as 11, 12, 0x21, 0x22, 0x23. That is why byte 0
    // of it is 11 and byte 2 is 0x21.
    db_put_ex(&o.cb, 7, &no, w2, 3, &got, &st);
    int32_t count = 0;
    db_get_ex(&o.cb, 7, &count, nullptr, 0, &got, &st);
    EXPECT_EQ(count, before + 3);
    uint8_t r[5];
    int32_t third = before + 3;
    db_get_ex(&o.cb, 7, &third, r, 5, &got, &st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(r[0], 11);
    EXPECT_EQ(r[2], 0x21);
    db_put_ex_flush(&o.cb);
    // Names.
    int16_t a = db_put_name_ex(&o.cb, "名前");
    EXPECT_EQ(db_put_name_ex(&o.cb, "名前"), a);
    // The empty name is not stored: it has the fixed number 0, and reading 0 succeeds with an
    // empty string. An unknown number gives -1 instead.
    EXPECT_EQ(db_put_name_ex(&o.cb, ""), 0);
    char buf[258];
    EXPECT_EQ(db_get_name_ex(&o.cb, 0, buf), 1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(db_get_name_ex(&o.cb, 32000, buf), -1);
    // Element items: five tags, the sixth is refused.
    for (int32_t tag = 1; tag <= 5; ++tag) EXPECT_EQ(db_put_prim_exdata(&o.cb, 9, tag, "abcd", 4), 4);
    EXPECT_EQ(db_put_prim_exdata(&o.cb, 9, 6, "abcd", 4), 0);
    // Tag 3 exists already, so its item can be replaced, even by a longer one, while the element
    // has all five items.
    EXPECT_EQ(db_put_prim_exdata(&o.cb, 9, 3, "longer item", 11), 11);
    EXPECT_EQ(db_del_prim_exdata(&o.cb, 9, 2), 0);
  }
  Open o;
  char buf[258];
  EXPECT_EQ(db_get_name_ex(&o.cb, db_put_name_ex(&o.cb, "名前"), buf), 1);
  EXPECT_STREQ(buf, "名前");
  // The stored length 11 does not include a terminating zero, so the buffer starts out zeroed for
  // the string comparison.
  char item[20] = {};
  EXPECT_EQ(db_get_prim_exdata(&o.cb, 9, 3, item, 20), 11);
  EXPECT_STREQ(item, "longer item");
  EXPECT_EQ(db_get_prim_exdata(&o.cb, 9, 2, item, 20), 0);
  int32_t tag;
  int16_t len;
  std::vector<int32_t> tags;
  // A first value of 1 starts the walk over the items of element 9, and 0 continues it until the
  // call answers 0. The replaced tag 3 still comes between 1 and 4.
  for (uint8_t first = 1; db_rep_prim_exdata(&o.cb, first, 9, &tag, &len); first = 0) tags.push_back(tag);
  EXPECT_EQ(tags, (std::vector<int32_t>{1, 3, 4, 5}));
  // Tag 0 stands for all items of the element, so tag 1 is gone as well.
  EXPECT_EQ(db_del_prim_exdata(&o.cb, 9, 0), 0);
  EXPECT_EQ(db_get_prim_exdata(&o.cb, 9, 1, item, 20), 0);
  // The cursor form: a new record of kind 6, written in two pieces.
  dfa_exd_cursor cur;
  int16_t res;
  // The number -2 asks for a new record, and the result is the number it got. For an existing
  // record, as in the second seek, the result is its length.
  db_seek_ex(&cur, 6, -2, &res);
  int16_t num = res;
  uint8_t rec[45];
  for (int i = 0; i < 45; ++i) rec[i] = uint8_t(i);
  db_regist_ex(&cur, rec, 20);
  db_regist_ex(&cur, rec + 20, 25);
  // Moving on ends the record after its two pieces of 20 and 25 bytes. The seek back then sees one
  // record of 45.
  db_skp_ex(&cur);
  db_seek_ex(&cur, 6, num, &res);
  EXPECT_EQ(res, 45);
  uint8_t back[50];
  db_fetch_ex(&cur, back, 50);
  EXPECT_EQ(0, std::memcmp(back, rec, 45));
  // The buffer was not initialised, so the zero past the 45 stored bytes has to come from the
  // fetch.
  EXPECT_EQ(back[49], 0);
}

TEST(DfaHeader, FieldsImagesPrintConditionsAndNames) {
  qortest::TempWorkspace ws;
  make_current();
  {
    Open o;
    uint8_t nm[20];
    set_pstr(nm, "用紙A1");
    set_pname(&o.cb, nm, 3);
    set_version(&o.cb, 250);
    set_pframe(&o.cb, 0, 0, 841, 594);
    set_gname_detail(&o.cb, 2, "A", 3);
    set_gname_ex(&o.cb, 12, "十二");
    for (int i = 0; i < 12; ++i) db_pastimg_count_up(&o.cb);
    uint8_t data[100] = {7};
    // A block number of 9, or an offset of 2000 with 100 bytes, is out of range. Each is refused
    // with -1.
    EXPECT_EQ(prtjkn_infdef(&o.cb, 9, 0, data, 100), -1);
    EXPECT_EQ(prtjkn_infdef(&o.cb, 1, 2000, data, 100), -1);
    EXPECT_EQ(prtjkn_infdef(&o.cb, 2, 536, data, 4), 0);
    prtjkn_chkdef(&o.cb);
    uint8_t f4[4] = {1, 2, 3, 4};
    db_backimg_put(&o.cb, "BACK.BMP", 10, 20, f4);
    uint8_t org[90];
    set_pstr(org, "SOURCE.SFC");
    db_orgfnm_def(&o.cb, org);
  }
  Open o;
  uint8_t nm[20];
  int16_t no;
  get_pname(&o.cb, nm, &no);
  EXPECT_EQ(pstr(nm), "用紙A1");
  EXPECT_EQ(no, 3);
  double x1, y1, x2, y2;
  get_pframe(&o.cb, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, 841);
  char buf[258];
  int16_t sys;
  EXPECT_EQ(get_gname_detail(&o.cb, 2, buf, &sys), 1);
  EXPECT_STREQ(buf, "A");
  EXPECT_EQ(sys, 3);
  EXPECT_EQ(get_gname_ex(&o.cb, 12, buf), 1);
  EXPECT_STREQ(buf, "十二");
  uint8_t g[20];
  get_gname(&o.cb, 2, g);
  // The plain name call returns the line value as a prefix of the text, while the detail call
  // above splits the same entry into "A" and 3.
  EXPECT_EQ(pstr(g), "$KEI=3$A");
  // The counter was raised 12 times but stops at 10.
  EXPECT_EQ(db_pastimg_count_get(&o.cb), 10);
  EXPECT_EQ(prtjkn_chkrep(&o.cb), 1);
  uint8_t back[4];
  EXPECT_EQ(prtjkn_infrep(&o.cb, 2, 536, back, 4), 0);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(prtjkn_infrep(&o.cb, 3, 0, back, 1), 0);
  // A block that was never written reads as the character '0', not as a zero byte.
  EXPECT_EQ(back[0], '0');
  char img[258];
  int32_t a, b;
  uint8_t f4[4];
  EXPECT_EQ(db_backimg_get(&o.cb, img, &a, &b, f4), 1);
  EXPECT_STREQ(img, "BACK.BMP");
  EXPECT_EQ(f4[3], 4);
  uint8_t org[90];
  db_orgfnm_rep(&o.cb, org);
  EXPECT_EQ(pstr(org), "SOURCE.SFC");
  int16_t y, m, d;
  get_make_ymd(&o.cb, &y, &m, &d);
  EXPECT_GE(m, 1);
  // Mode information checked at open.
  int16_t pm;
  get_mode_inf(&o.cb, 1536, &pm, 2);
  EXPECT_EQ(pm, 10);
  // Ten bytes from 2040 would reach to 2050, and the request is refused rather than shortened.
  EXPECT_EQ(get_mode_inf(&o.cb, 2040, &pm, 10), -1);
  double ang;
  arrow_atr_get(&o.cb, 5, &ang);
  EXPECT_NEAR(ang, 0.165149, 1e-9);  // set by the check at open
  double blank[1];
  std::memset(blank, ' ', 8);
  // Each arrow kind has an 8-byte slot from offset 1580, so kind 5 is at 1620. Eight blanks mark
  // the slot as unset, and the getter then answers its default instead of reading them as a
  // double.
  put_mode_inf(&o.cb, 1580 + 8 * 5, blank, 8);
  arrow_atr_get(&o.cb, 5, &ang);
  EXPECT_NEAR(ang, 0.261799, 1e-9);
}

TEST(DfaDefinitions, PensColoursWidthsFonts) {
  qortest::TempWorkspace ws;
  make_current();
  // Definition files in the data folder named by the registry.
  qor::reg::set_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "SYSCAB_USERINF", "B:\\SYS\\");
  auto dir = qor::host_path("B:\\SYS\\ST\\CAD_ACS\\").path;
  std::string pens;
  // Record i holds 100 + i and 1. The file has only 20 records, so pens above 20 show what happens
  // to entries the file does not cover.
  for (int i = 1; i <= 20; ++i) {
    uint8_t r[4];
    qor::st_i16(r, int16_t(100 + i));
    qor::st_i16(r + 2, 1);
    pens.append(reinterpret_cast<char*>(r), 4);
  }
  qortest::write_file(dir / "EXDPEN.DEF", pens);
  Open o;
  // The name "*" loads the pen file from the folder set in the registry above, so that value must
  // be in place first.
  EXPECT_EQ(load_definition(&o.cb, 2, "*"), 0);
  int16_t w, c;
  db_set_penmode(&o.cb, 256);
  db_get_peninfo(&o.cb, 20, &w, &c);
  EXPECT_EQ(c, 120);
  db_get_peninfo(&o.cb, 21, &w, &c);
  // Pens beyond the end of the file keep their own number as the colour.
  EXPECT_EQ(c, 21);
  db_get_peninfo(&o.cb, 256, &w, &c);
  EXPECT_EQ(c, 256);
  db_set_penmode(&o.cb, 12);  // not a pen mode: 10
  EXPECT_EQ(db_get_penmode(&o.cb), 10);
  // Pen mode 10, three widths: pen 25 -> slot 4, width 3; pen 35 -> width 1.
  db_add_lwidthinfo(&o.cb, 0.25f, 2);
  db_add_lwidthinfo(&o.cb, 0.5f, 3);
  db_get_peninfo(&o.cb, 25, &w, &c);
  // In mode 10 the pens repeat in blocks of ten: (25 - 1) % 10 = 4 is the slot, whose record holds
  // 105, and (25 - 1) / 10 + 1 = 3 is the width. Pen 35 would need width 4, but there are three,
  // so it wraps round to 1.
  EXPECT_EQ(w, 3);
  EXPECT_EQ(c, 105);
  db_get_peninfo(&o.cb, 35, &w, &c);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(db_get_peninfo(&o.cb, 10000, &w, &c), 0);
  for (int i = 0; i < 13; ++i) db_add_lwidthinfo(&o.cb, 1.0f, 1);
  // Three widths and 13 more make 16, which is the limit. The next one is refused with 0.
  EXPECT_EQ(db_rep_lwidthmax(&o.cb), 16);
  EXPECT_EQ(db_add_lwidthinfo(&o.cb, 2.0f, 1), 0);
  // Colours: the first of two equal entries wins.
  db_put_colorinfo(&o.cb, 7, 10 | 20 << 8 | 30 << 16);
  db_put_colorinfo(&o.cb, 12, 10 | 20 << 8 | 30 << 16);
  EXPECT_EQ(db_search_colorinfo(&o.cb, 10, 20, 30), 7);
  // No entry is equal to this colour, and the search answers with a near one instead of failing.
  EXPECT_EQ(db_search_colorinfo(&o.cb, 11, 20, 30), 7);
  // Fonts.
  uint8_t kind;
  char fn[19], face[81];
  // An unknown font number gives 0 but still fills in the standard name, so the outputs can be
  // used either way.
  EXPECT_EQ(db_getqorfontinfomation(&o.cb, 555, &kind, fn, face), 0);
  EXPECT_STREQ(fn, "標準体");
  int16_t f1 = db_putqorfontinfomation(&o.cb, "明朝", "ＭＳ 明朝");
  // Numbers for added fonts start at 201, and putting an equal pair again returns the number it
  // has.
  EXPECT_EQ(f1, 201);
  EXPECT_EQ(db_putqorfontinfomation(&o.cb, "明朝", "ＭＳ 明朝"), 201);
  EXPECT_EQ(db_putqorfontinfomation(&o.cb, "ゴシック", "ＭＳ ゴシック"), 202);
  EXPECT_EQ(db_getqorfontinfomation(&o.cb, 202, &kind, fn, face), 1);
  EXPECT_STREQ(face, "ＭＳ ゴシック");
  EXPECT_EQ(kind, 1);
  // Saving and loading back a definition file.
  EXPECT_EQ(save_definition(&o.cb, 7, "B:\\W.DEF"), 0);
  // All 16 widths are saved at 5 bytes each, 80 in total. One is then deleted, so that the count
  // of 16 after loading shows that the table came from the file.
  EXPECT_EQ(qortest::read_file(host("B:\\W.DEF")).size(), 16u * 5);
  db_del_lwidthinfo(&o.cb, 1);
  EXPECT_EQ(db_rep_lwidthmax(&o.cb), 15);
  load_definition(&o.cb, 7, "B:\\W.DEF");
  EXPECT_EQ(db_rep_lwidthmax(&o.cb), 16);
  float wd;
  db_get_lwidthinfo(&o.cb, 2, &wd);
  // A new drawing has one width already, so the first one added, 0.25, has number 2.
  EXPECT_EQ(wd, 0.25f);
}

// One entry of each table and the pen mode are changed, and a second open checks that they were
// saved in the drawing itself and not only in definition files.
TEST(DfaDefinitions, TablesAreKeptInTheDrawing) {
  qortest::TempWorkspace ws;
  make_current();
  {
    Open o;
    db_put_colorinfo(&o.cb, 300, 0x04030201u);
    db_put_peninfo(&o.cb, 3, 2, 77);
    db_add_lwidthinfo(&o.cb, 0.7f, 4);
    db_set_penmode(&o.cb, 16);
  }
  Open o;
  uint8_t col[4];
  db_get_colorinfo(&o.cb, 300, col);
  // The colour is kept as four bytes, lowest first, so the top byte 0x04 of the value comes back
  // last.
  EXPECT_EQ(col[3], 4);
  int16_t w, c;
  db_get_peninfo(&o.cb, 3, &w, &c);
  EXPECT_EQ(c, 77);
  EXPECT_EQ(db_get_penmode(&o.cb), 16);
  // The one width of a new drawing plus the one added.
  EXPECT_EQ(db_rep_lwidthmax(&o.cb), 2);
}
