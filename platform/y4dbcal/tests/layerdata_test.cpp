// Tests of the calls in y4dbcal/layerdata.h: written on a drawing file and
// on the host's drawing, read back with the drawing-file access library on
// the saved file and through the interface after a reopen.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "dfaccess/dfaccess.h"
#include "fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace dbcaltest;

// The nine doubles take 72 bytes, the size of the block the readers fill. The last two are the
// shift, so TRNEP2 on layer 21 must take (1, 2) to (101, 52).
const double kTrns[9] = {0, 0, 1, 1, 0, 1, 1, 100, 50};  // shifted by (100, 50)
const char kShort[] = "道路";
// Longer than the 16 bytes a short name holds, so a name that was cut can be told from the full
// note.
const char kNote[] = "道路中心線（計画）の注記";

// Gives the same record on each call, with every field not set here zero, so the writer and both
// checkers can compare it whole with memcmp.
DBCAL_IMAGECONV conv_record() {
  DBCAL_IMAGECONV c{};
  c.mark = 19990920;
  c.option_a[0] = 0x06;  // entries 1 and 2
  c.option_b[1] = 0x01;  // entry 8
  c.option[0] = 3;
  c.option[256] = 9;
  return c;
}

// Every record of the family written into an open drawing.
void write_family(uint8_t* db) {
  // The layer must be defined before its note, because DEF_LAYER_NOTE leaves an undefined layer
  // without one. The readers later expect 3 and 4 as the two values, 7 as the colour and 2 as the
  // further value.
  DEF_LAYER_EX2(db, 21, kShort, 0, 3, 4, kTrns, 7, 2);
  DEF_LAYER_NOTE(db, 21, kNote);
  LAY_DISP(db, 21, 0);
  // Layer 1005 gets only a display state here, no definition; check_reopened expects the 2 back as
  // it was put.
  LAY_DISP(db, 1005, 2);
  PUT_MODE_COLOR_ROTATE(db, 32);
  DB_BACKIMG_PUT(db, "B:\\IMG\\BACK.BMP", 640, 480, 1, 10, 20, 30);
  DB_PASTIMG_COUNT_PUT(db, 3);

  // The whole image information, read, changed and put back.
  DBCAL_IMAGEINF info{};
  ASSERT_EQ(DB_IMAGEINF_GET4(db, &info), 1);
  EXPECT_EQ(info.present, 1);
  EXPECT_STREQ(info.path, "B:\\IMG\\BACK.BMP");
  EXPECT_EQ(info.width, 640);
  EXPECT_EQ(info.pasted, 3);
  // Only the path changes between the read and the put. The width 640 and the count 3 found later
  // therefore show that the put carried the other fields along unharmed.
  std::strcpy(info.path, "B:\\IMG\\BACK2.BMP");
  DB_IMAGEINF_PUT4(db, &info);

  DBCAL_IMAGECONV conv = conv_record();
  DB_IMAGECONVREC_PUT(db, &conv);

  double X = 0, Y = 0;
  // The layer's shift is added to the point: 1 + 100 = 101 and 2 + 50 = 52.
  TRNEP2(db, 21, 1, 2, &X, &Y);
  EXPECT_DOUBLE_EQ(X, 101);
  EXPECT_DOUBLE_EQ(Y, 52);
}

// The saved file, read with the drawing-file access library.
void check_file(const std::string& path) {
  // Opens the file by its path with a control block of its own, so the callers close the
  // interface's drawing first. What is read here comes from the saved file and not from the
  // interface's memory.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, path.c_str()), 0);
  char text[258] = {};
  rep_layer_note(&cb, 21, text);
  EXPECT_STREQ(text, kNote);
  int16_t colour = 0, value = 0, v1 = 0, v2 = 0, st = 1;
  uint8_t blk[72] = {}, flag = 9;
  rep_layer_ex2(&cb, 21, text, &colour, &value, &v1, &v2, blk, &flag, &st);
  EXPECT_EQ(st, 0);
  // With a note set, the extended call gives the full note as the layer's name, not the short name
  // from the definition.
  EXPECT_STREQ(text, kNote);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(v1, 3);
  EXPECT_EQ(std::memcmp(blk, kTrns, 72), 0);
  EXPECT_EQ(flag, 0);  // hidden
  uint8_t rot[2] = {};
  // Colour rotation is kept as a two-byte integer at position 1536 of the mode information, which
  // is why it can also be read raw.
  get_mode_inf(&cb, 1536, rot, 2);
  EXPECT_EQ(qor::ld_i16(rot), 32);
  int32_t w = 0, h = 0;
  uint8_t f4[4] = {};
  EXPECT_EQ(db_backimg_get(&cb, text, &w, &h, f4), 1);
  EXPECT_STREQ(text, "B:\\IMG\\BACK2.BMP");
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // The four bytes are the mono flag, red, green and blue in that order: 1, 10, 20, 30 is 01 0A 14
  // 1E in hexadecimal. The order is checked here, while check_reopened only adds the four up.
  EXPECT_EQ(std::memcmp(f4, "\x01\x0A\x14\x1E", 4), 0);
  EXPECT_EQ(db_pastimg_count_get(&cb), 3);
  double X = 0, Y = 0;
  trnep2(&cb, 21, 1, 2, &X, &Y);
  EXPECT_DOUBLE_EQ(X, 101);
  db_close(&cb);

  // The conversion record on page 0.
  std::ifstream f(qor::host_path(path).path, std::ios::binary);
  DBCAL_IMAGECONV stored{};
  // Read straight from the file, so the test fixes the record's place, byte 1293, and its exact
  // bytes. A change of the DBCAL_IMAGECONV layout or of that offset must show up here.
  f.seekg(1293);
  f.read(reinterpret_cast<char*>(&stored), sizeof stored);
  DBCAL_IMAGECONV conv = conv_record();
  EXPECT_EQ(std::memcmp(&stored, &conv, sizeof conv), 0);
}

// The same drawing opened again through the interface.
void check_reopened(uint8_t* db) {
  // Starts at a value no state has, so a call that left it alone would fail the check.
  int16_t state = -9;
  GET_LAY_DISP(db, 21, &state);
  EXPECT_EQ(state, 0);
  GET_LAY_DISP(db, 1005, &state);
  EXPECT_EQ(state, 2);
  // Layer 22 was given no state by write_family, and such a layer reads as 1, shown.
  GET_LAY_DISP(db, 22, &state);
  EXPECT_EQ(state, 1);
  char name[258] = {};
  int16_t colour = 0, value = 0, v1 = 0, v2 = 0, st = 1;
  uint8_t blk[72] = {}, flag = 9;
  REP_LAYER_EX2(db, 21, name, &colour, &value, &v1, &v2, blk, &flag, &st);
  EXPECT_EQ(st, 0);
  EXPECT_STREQ(name, kNote);
  EXPECT_EQ(colour, 7);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(v1, 3);
  EXPECT_EQ(v2, 4);
  EXPECT_EQ(std::memcmp(blk, kTrns, 72), 0);
  EXPECT_EQ(flag, 0);
  // The first extended form tells the same display flag.
  flag = 9;
  REP_LAYER_EX(db, 21, name, &colour, &v1, &v2, blk, &flag, &st);
  EXPECT_EQ(flag, 0);
  char note[258] = {};
  REP_LAYER_NOTE(db, 21, note);
  EXPECT_STREQ(note, kNote);
  int32_t rot = 0;
  // The value comes back twice, as the result and through the pointer, and both must agree.
  EXPECT_EQ(GET_MODE_COLOR_ROTATE(db, &rot), 32);
  EXPECT_EQ(rot, 32);
  DBCAL_IMAGECONV conv{};
  EXPECT_EQ(DB_IMAGECONVREC_GET(db, &conv), 1);
  DBCAL_IMAGECONV want = conv_record();
  EXPECT_EQ(std::memcmp(&conv, &want, sizeof want), 0);
  char path[258] = {};
  int32_t w = 0, h = 0;
  uint8_t mono = 0, r = 0, g = 0, b = 0;
  EXPECT_EQ(DB_BACKIMG_GET(db, path, &w, &h, &mono, &r, &g, &b), 1);
  EXPECT_STREQ(path, "B:\\IMG\\BACK2.BMP");
  EXPECT_EQ(h, 480);
  EXPECT_EQ(mono + r + g + b, 1 + 10 + 20 + 30);
  EXPECT_EQ(DB_PASTIMG_COUNT_GET(db), 3);
}

// Attributes of every kind, and enough points to pass number 256 (the link
// slot of the directory, never a number of its own).
struct AttSource {
  // Numbers the source drawing gave to the attributes. Because copy_attributes keeps the numbers,
  // they are valid in a copy as well.
  int16_t line, symb, arrow, pen300;
};
AttSource add_attributes(uint8_t* db) {
  AttSource s{};
  const float segs[10] = {3, 1, 0.5f, 1};
  s.line = ATT_LINE_EX(db, 3, 6, 4, segs);
  s.symb = ATT_SYMB_DETAIL(db, 2, 11, 4.5, 0.8, 0.25, 3, 0.5);
  s.arrow = ATT_ARROW_EX(db, 3, 1, 2.5, 5, 2, 1.5);
  ATT_MARK(db, 1, 4, 2.0);
  ATT_FACE(db, 6, 2);
  // Each pass overwrites pen300, so it ends as the number of the point with pen 300, the last one
  // added.
  for (int16_t pen = 1; pen <= 300; ++pen) s.pen300 = ATT_PNT(db, pen);
  return s;
}

// The copy by number as the compaction copies a drawing.
void copy_attributes(uint8_t* from, uint8_t* to) {
  // Numbers run from 1 to the maximum inclusive. With nothing open the maximum is -1 and the loop
  // does not run.
  int16_t max = DB_GET_ATT_MAX(from);
  for (int16_t n = 1; n <= max; ++n) {
    int16_t length = 0;
    DBCAL_ATTDATA data{};
    DB_GET_ATT_DAT(from, n, &length, &data);
    // The length from the read goes unchanged into the write, and the data lands under the same
    // number n. A result of 0 means stored; a refusal gives -1.
    EXPECT_EQ(DB_PUT_ATT_DAT(to, n, length, &data), 0);
  }
}

void expect_same_attributes(uint8_t* a, uint8_t* b) {
  int16_t max = DB_GET_ATT_MAX(a);
  // Guards the loop below: a maximum of 0 or -1 would compare nothing and pass. Over 300 also
  // means the loop goes past number 256.
  ASSERT_GT(max, 300);
  EXPECT_EQ(DB_GET_ATT_MAX(b), max);
  for (int16_t n = 1; n <= max; ++n) {
    DBCAL_ATTDATA x{}, y{};
    int16_t lx = 0, ly = 0;
    EXPECT_EQ(DB_GET_ATT_DAT(a, n, &lx, &x), 1);
    EXPECT_EQ(DB_GET_ATT_DAT(b, n, &ly, &y), 1);
    EXPECT_EQ(lx, ly) << n;
    // Both records start zeroed, so the whole structure can be compared, including bytes that a
    // shorter attribute does not fill.
    EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << n;
  }
}

// Spot checks of a copy's attributes with the drawing-file access library.
void check_attributes_file(const std::string& path, const AttSource& s) {
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, path.c_str()), 0);
  int16_t pen = 0, kind = 0, font = 0, k2 = 0, p1 = 0, p2 = 0;
  uint8_t nseg = 0, base = 0;
  float segs[10] = {};
  get_att_line_ex(&cb, s.line, &pen, &kind, &nseg, segs);
  EXPECT_EQ(pen, 3);
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(nseg, 4);
  EXPECT_FLOAT_EQ(segs[2], 0.5f);
  double size = 0, ratio = 0, slant = 0, spacing = 0, s2 = 0;
  get_att_symb_detail(&cb, s.symb, &pen, &font, &size, &ratio, &slant, &base, &spacing);
  EXPECT_EQ(font, 11);
  EXPECT_DOUBLE_EQ(size, 4.5);
  EXPECT_EQ(base, 3);
  // An arrow attribute has two ends, each with a kind, a pen-like value and a size: 3, 1, 2.5 for
  // the first and 5, 2, 1.5 for the second, as add_attributes passed them.
  get_att_arrow_ex(&cb, s.arrow, &kind, &p1, &size, &k2, &p2, &s2);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(k2, 5);
  EXPECT_EQ(p2, 2);
  EXPECT_DOUBLE_EQ(s2, 1.5);
  get_att_pnt(&cb, s.pen300, &pen);
  EXPECT_EQ(pen, 300);
  db_close(&cb);
}

TEST_F(Y4dbcal, AttributeDataCopiedByNumber) {
  std::string src = make_drawing("B:\\ATTSRC.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, src.c_str()), 0);
  AttSource s = add_attributes(dbcb);
  EXPECT_GT(s.pen300, 256);
  uint8_t to[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(to, "B:\\ATTDST.DRW"), 0);  // a new drawing
  copy_attributes(dbcb, to);
  // Closed before the library reads the file, then opened again for the comparison, so both checks
  // see what was saved.
  EXPECT_EQ(DB_CLOSE(to), 0);
  check_attributes_file("B:\\ATTDST.DRW", s);
  ASSERT_EQ(DB_OPEN_LONG(to, "B:\\ATTDST.DRW"), 0);
  expect_same_attributes(dbcb, to);

  // Outside the numbers: nothing read; a kind outside 1 .. 6 is not stored.
  DBCAL_ATTDATA data{};
  int16_t length = 5;
  // Filled with a pattern so the zeros expected below can only have been written by the call
  // itself.
  std::memset(&data, 7, sizeof data);
  EXPECT_EQ(DB_GET_ATT_DAT(dbcb, 0, &length, &data), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(data.kind, 0);
  EXPECT_EQ(DB_GET_ATT_DAT(dbcb, int16_t(DB_GET_ATT_MAX(dbcb) + 1), &length, &data), 0);
  data.kind = 9;
  // The data was cleared by the failed read, so the kind 9 set here is what makes the call refuse;
  // number 1 itself exists in this drawing.
  EXPECT_EQ(DB_PUT_ATT_DAT(to, 1, 8, &data), -1);
  DB_CLOSE(to);
  DB_CLOSE(dbcb);
}

TEST_F(Lent, AttributeDataCopiedByNumber) {
  std::string src = make_drawing("B:\\ATTSRC.DRW");
  uint8_t from[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(from, src.c_str()), 0);
  AttSource s = add_attributes(from);
  // Into the host's drawing, and from it into a new file.
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  copy_attributes(from, dbcb);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  // The server is still registered here, so this shows that closing through the interface is
  // enough for the attributes to reach the host's file.
  check_attributes_file(path, s);
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  uint8_t to[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(to, "B:\\ATTDST.DRW"), 0);
  copy_attributes(dbcb, to);
  // The attributes went through two copies, file to host and host to file, and must still equal
  // the first source byte for byte.
  expect_same_attributes(from, to);
  DB_CLOSE(to);
  DB_CLOSE(dbcb);
  DB_CLOSE(from);
}

TEST_F(Y4dbcal, LayerImageAndDisplayRecordsKeptInTheFile) {
  std::string p = make_drawing("B:\\FAMILY.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
  write_family(dbcb);
  ASSERT_EQ(DB_CLOSE(dbcb), 0);
  check_file(p);
  ASSERT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
  check_reopened(dbcb);
  DB_CLOSE(dbcb);
}

TEST_F(Lent, LayerImageAndDisplayRecordsKeptInTheFile) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  write_family(dbcb);
  ASSERT_EQ(DB_CLOSE(dbcb), 0);
  check_file(path);
  // The host opens its drawing afresh.
  nubex::unregister_server(y4dbcal::kServerName);
  // A new server object holds nothing from the earlier one, so what check_reopened finds has to
  // come from the file.
  nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  check_reopened(dbcb);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, StoredValuesKeptToTheirRanges) {
  std::string p = make_drawing("B:\\RANGE.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
  // Colour rotation: 10, 16, 32 or 256; any other value reads and stores as 10.
  struct {
    int16_t stored;
    int32_t read;
  } rot[] = {{256, 256}, {16, 16}, {64, 10}, {0, 10}, {-10, 10}};
  for (const auto& c : rot) {
    uint8_t v[2];
    qor::st_i16(v, c.stored);
    // Written raw to get past the limit in PUT_MODE_COLOR_ROTATE, which shows that the reader
    // limits the value too: a stored 64 reads as 10.
    PUT_MODE_INF(dbcb, 1536, v, 2);
    EXPECT_EQ(GET_MODE_COLOR_ROTATE(dbcb, nullptr), c.read) << c.stored;
  }
  PUT_MODE_COLOR_ROTATE(dbcb, 20);
  uint8_t v[2];
  GET_MODE_INF(dbcb, 1536, v, 2);
  // The other half of the rule: 20 is already turned into 10 when stored, as the raw bytes show.
  EXPECT_EQ(qor::ld_i16(v), 10);

  // Pasted images: 0 to 10.
  struct {
    int16_t put, got;
  } counts[] = {{7, 7}, {11, 10}, {-1, 0}, {10, 10}};
  for (const auto& c : counts) {
    // Values outside the range go to its nearer end: 11 is kept as 10 and -1 as 0.
    DB_PASTIMG_COUNT_PUT(dbcb, c.put);
    EXPECT_EQ(DB_PASTIMG_COUNT_GET(dbcb), c.got) << c.put;
  }

  // An empty name clears the background image.
  DB_BACKIMG_PUT(dbcb, "B:\\A.BMP", 1, 2, 0, 0, 0, 0);
  DB_BACKIMG_PUT(dbcb, "", 0, 0, 0, 0, 0, 0);
  char path[258] = "x";
  int32_t w = 5;
  // Unwanted results may be passed as null. The path and width are still overwritten, with an
  // empty string and 0, although the call answers 0.
  EXPECT_EQ(DB_BACKIMG_GET(dbcb, path, &w, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_STREQ(path, "");
  EXPECT_EQ(w, 0);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, LayerNotes) {
  std::string p = make_drawing("B:\\NOTES.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
  // An undefined layer gets no note.
  DEF_LAYER_NOTE(dbcb, 40, kNote);
  char note[258] = "x";
  REP_LAYER_NOTE(dbcb, 40, note);
  EXPECT_STREQ(note, "");
  int16_t st = 0;
  REP_LAYER_EX2(dbcb, 40, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &st);
  // A state of 1 means the layer is not defined; 0 means it was found.
  EXPECT_EQ(st, 1);

  // A layer keeps its colour, values and transform under a note; an empty
  // note gives it its short name back.
  DEF_LAYER_EX2(dbcb, 41, kShort, 1, 5, 6, kTrns, 9, 4);
  // Without a note the call falls back to the short name.
  REP_LAYER_NOTE(dbcb, 41, note);
  EXPECT_STREQ(note, kShort);
  DEF_LAYER_NOTE(dbcb, 41, kNote);
  uint8_t sname[17] = {};
  int16_t v1 = 0, v2 = 0, colour = 0, value = 0;
  REP_LAYER(dbcb, 41, sname, &v1, &v2, nullptr, &st);
  // Setting a note also replaces the short name with the note's first 16 bytes.
  EXPECT_EQ(qor::pstr_view(sname), std::string_view(kNote, 16));
  DEF_LAYER_NOTE(dbcb, 41, "");
  REP_LAYER_NOTE(dbcb, 41, note);
  // The name that returns is the cut note and not kShort, since the earlier note had already
  // replaced the short name.
  EXPECT_STREQ(note, std::string(kNote, 16).c_str());
  REP_LAYER_EX2(dbcb, 41, nullptr, &colour, &value, &v1, &v2, nullptr, nullptr, &st);
  EXPECT_EQ(colour, 9);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(v1, 5);
  EXPECT_EQ(v2, 6);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, NothingOpenAnswersErrorsAndChangesNothing) {
  std::string p = make_drawing("B:\\QUIET.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
  DEF_LAYER_EX2(dbcb, 21, kShort, 0, 3, 4, kTrns, 7, 2);
  uint8_t stale[kDbcalDbcbSize];
  // Copied while the drawing is open, so the block looks valid in every byte but belongs to an
  // opening that ends on the next line.
  std::memcpy(stale, dbcb, sizeof stale);
  ASSERT_EQ(DB_CLOSE(dbcb), 0);
  // A later drawing in the same slot is not reached through the stale copy.
  ASSERT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
  // Makes sure the case is the hard one: the stale block carries the same id as the open drawing,
  // so the id alone cannot tell them apart.
  ASSERT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), qor::ld_i16(stale + kDbcalDbIdOffset));

  for (uint8_t* db : {stale, static_cast<uint8_t*>(nullptr)}) {
    DBCAL_ATTDATA data{};
    // A valid kind, so the -1 below comes from the control block and not from the check on kinds.
    data.kind = 1;
    EXPECT_EQ(DB_PUT_ATT_DAT(db, 1, 8, &data), -1);
    DEF_LAYER_NOTE(db, 21, kNote);
    DEF_LAYER_EX2(db, 22, kShort, 0, 1, 1, kTrns, 1, 1);
    PUT_MODE_COLOR_ROTATE(db, 256);
    DBCAL_IMAGEINF info{};
    info.present = 1;
    DB_IMAGEINF_PUT4(db, &info);
    DBCAL_IMAGECONV conv = conv_record();
    DB_IMAGECONVREC_PUT(db, &conv);
    DB_BACKIMG_PUT(db, "B:\\A.BMP", 1, 1, 0, 0, 0, 0);
    DB_PASTIMG_COUNT_PUT(db, 5);
    LAY_DISP(db, 21, 0);

    int16_t length = 3, state = 3, st = 0;
    std::memset(&data, 7, sizeof data);
    EXPECT_EQ(DB_GET_ATT_MAX(db), -1);
    EXPECT_EQ(DB_GET_ATT_DAT(db, 1, &length, &data), 0);
    EXPECT_EQ(data.kind, 0);
    char text[258] = "x";
    REP_LAYER_NOTE(db, 21, text);
    EXPECT_STREQ(text, "");
    REP_LAYER_EX2(db, 21, text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &st);
    EXPECT_EQ(st, 1);
    int32_t rot = 0;
    EXPECT_EQ(GET_MODE_COLOR_ROTATE(db, &rot), -1);
    EXPECT_EQ(rot, -1);
    double X = 0, Y = 0;
    TRNEP2(db, 21, 1, 2, &X, &Y);
    // With no drawing to reach, the point comes back unshifted, (1, 2), instead of the (101, 52)
    // that layer 21 would give.
    EXPECT_EQ(X, 1);
    EXPECT_EQ(Y, 2);
    std::memset(&info, 7, sizeof info);
    EXPECT_EQ(DB_IMAGEINF_GET4(db, &info), 0);
    EXPECT_EQ(info.present, 0);
    EXPECT_EQ(DB_IMAGECONVREC_GET(db, &conv), 0);
    EXPECT_EQ(conv.mark, 0);
    EXPECT_EQ(DB_BACKIMG_GET(db, text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // Here -1 means nothing open, which keeps it apart from 0, an open drawing without pasted
    // images.
    EXPECT_EQ(DB_PASTIMG_COUNT_GET(db), -1);
    GET_LAY_DISP(db, 21, &state);
    EXPECT_EQ(state, -1);
  }
  ASSERT_EQ(DB_CLOSE(dbcb), 0);

  // The drawing was open during all the refused writes and has now been saved. The file must still
  // show the first definition of layer 21, no layer 22, the rotation 10 and no images.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, p.c_str()), 0);
  char text[258] = {};
  rep_layer_note(&cb, 21, text);
  EXPECT_STREQ(text, kShort);
  int16_t st = 0;
  uint8_t flag = 0;
  rep_layer_ex2(&cb, 21, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &flag, &st);
  EXPECT_EQ(flag, 1);
  rep_layer(&cb, 22, nullptr, nullptr, nullptr, nullptr, &st);
  EXPECT_EQ(st, 1);
  uint8_t rot[2] = {};
  get_mode_inf(&cb, 1536, rot, 2);
  EXPECT_EQ(qor::ld_i16(rot), 10);
  EXPECT_EQ(db_backimg_get(&cb, text, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(db_pastimg_count_get(&cb), 0);
  db_close(&cb);
}

}  // namespace
