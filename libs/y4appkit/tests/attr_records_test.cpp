// The relational attribute records of entity kinds and the point-attribute
// table: tables made in a temporary workspace, opened through the kind's
// definition (entity-database server and file service in process) or by
// name, and read back with a dBASE reader of this test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4appkit/lookups.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;

// A length byte followed by the text, as the library calls take it. The text may have at most 255
// bytes, since nothing here cuts it. Where a temporary's b is passed, the pointer is good only
// until that call's statement ends.
struct PStr {
  uint8_t b[256] = {};
  PStr(const std::string& s) {  // NOLINT: implicit for brevity
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
  std::string str() const { return std::string(reinterpret_cast<const char*>(b + 1), b[0]); }
};

RDB_FIELD_DEF def(const std::string& name, char type, uint8_t width, uint8_t decimals = 0) {
  RDB_FIELD_DEF f{};
  f.name[0] = uint8_t(name.size());
  std::memcpy(f.name + 1, name.data(), name.size());
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

// ASSERT_EQ needs a function that returns void, and on failure it leaves only this function: the
// calling test is marked failed but runs on.
void make_table(const std::string& name, const std::vector<RDB_FIELD_DEF>& fields) {
  // The status starts at -1, so a call that does not set it cannot pass for success.
  int32_t st = -1;
  RDB_GEN(int32_t(fields.size()), fields.data(), PStr(name).b, &st);
  ASSERT_EQ(st, 0) << name;
}

// Binary mode keeps the bytes as they are stored. A file that cannot be opened gives an empty
// string, which read_dbf reports as too short.
std::string file_bytes(const std::string& suite_name) {
  std::ifstream in(qor::host_path(suite_name).path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A dBASE III file read from its bytes: the live records, each field's
// stored text with the blanks around it removed, by field name.
using Row = std::map<std::string, std::string>;

// Takes the record count from byte 4 of the header, the header length from byte 8 and the record
// length from byte 10, low byte first. It then walks the 32-byte field descriptors to learn where
// each field starts in a record, and cuts the records by those offsets.
std::vector<Row> read_dbf(const std::string& suite_name) {
  std::string f = file_bytes(suite_name);
  EXPECT_GE(f.size(), 33u);
  // ASSERT cannot be used in a function that returns a value, so the short file is reported above
  // and left here, before the header bytes are indexed.
  if (f.size() < 33) return {};
  auto u8 = [&](size_t at) { return uint8_t(f[at]); };
  const uint32_t count = qor::ld_u32(reinterpret_cast<const uint8_t*>(f.data()) + 4);
  const size_t header = u8(8) | u8(9) << 8, length = u8(10) | u8(11) << 8;
  struct Desc { std::string name; size_t offset, width; };
  std::vector<Desc> descs;
  // Byte 0 of a record is its deletion mark, so the first field starts at 1.
  size_t offset = 1;
  for (size_t at = 32; at + 32 <= header && u8(at) != 0x0D; at += 32) {
    std::string name(f.data() + at, 11);
    // A name shorter than 11 bytes ends at its first zero byte; one that fills all 11 has no zero.
    name.resize(name.find('\0') == std::string::npos ? 11 : name.find('\0'));
    descs.push_back({name, offset, u8(at + 16)});
    offset += u8(at + 16);
  }
  // The mark and all widths must add up to the record length the header states: fields of 5 and 6
  // make 12.
  EXPECT_EQ(offset, length);
  std::vector<Row> rows;
  for (uint32_t i = 0; i < count; ++i) {
    size_t at = header + i * length;
    // A count larger than the file has room for ends the walk instead of reading past the bytes.
    if (at + length > f.size()) break;
    if (f[at] == '*') continue;
    Row r;
    for (const Desc& d : descs) {
      std::string v = f.substr(at + d.offset, d.width);
      // For a field of blanks the first search finds nothing and the erase empties the text; the
      // second then gives npos + 1 = 0, which is harmless on an empty string.
      v.erase(0, v.find_first_not_of(' '));
      v.erase(v.find_last_not_of(' ') + 1);
      r[d.name] = v;
    }
    rows.push_back(r);
  }
  return rows;
}

// The name is stored with its length byte at offset 0 of the record, where text(r, 0) reads it
// again. The rest stays zero, so a field a test does not set counts as 0 or empty.
ZINF_REC zinf(int16_t jk, const std::string& name) {
  ZINF_REC r{};
  r.ENM[0] = uint8_t(name.size());
  std::memcpy(r.ENM + 1, name.data(), name.size());
  r.JK = jk;
  return r;
}
// These helpers address fields by byte offset. Many offsets are odd, such as 43 and 45, so values
// are copied bytewise instead of through a typed pointer.
void put_word(ZINF_REC& r, int offset, int16_t v) { qor::st_i16(reinterpret_cast<uint8_t*>(&r) + offset, v); }
void put_real(ZINF_REC& r, int offset, double v) { std::memcpy(reinterpret_cast<uint8_t*>(&r) + offset, &v, 8); }
// Takes one byte more than the text. At offset 49 a text of 80 bytes fills 49 to 129 and ends just
// before the real at 130; a longer one would run into it.
void put_text(ZINF_REC& r, int offset, const std::string& s) {
  uint8_t* p = reinterpret_cast<uint8_t*>(&r) + offset;
  p[0] = uint8_t(s.size());
  std::memcpy(p + 1, s.data(), s.size());
}
int16_t word(const ZINF_REC& r, int offset) { return qor::ld_i16(reinterpret_cast<const uint8_t*>(&r) + offset); }
double real(const ZINF_REC& r, int offset) {
  double v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, 8);
  return v;
}
std::string text(const ZINF_REC& r, int offset) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&r) + offset;
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// A workspace with the file service's folders and the entity-database
// server, whose kinds come from KINDNAME.INF.
class AttrTables : public ::testing::Test {
 protected:
  // Both servers must be registered before a test makes its first table call, and each folder must
  // exist before files are written into it.
  void SetUp() override {
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "d.qdb"));
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    for (auto [kind, path] : {std::pair{12, "B:\\ENV"}, {10, "B:\\DATA"}, {16, "B:\\WORK"}}) {
      flsvc::set_folder(int16_t(kind), path);
      fs::create_directories(qor::host_path(path).path);
    }
    // The two files lead from kind 204 by way of table number 3 and KAKUCHI.DEF to the table
    // 画地.DBZ with key field NO. ZRDB_AP_STT(204) depends on this chain, so the names here and in
    // the test must agree.
    qortest::write_file(qor::host_path("B:\\ENV\\KINDNAME.INF").path,
                        "E_KND,204,画地,3\r\nE_TBL,3,画地情報,KAKUCHI.DEF\r\n");
    qortest::write_file(qor::host_path("B:\\DATA\\KAKUCHI.DEF").path,
                        "SELECT->1\r\n画地.DBZ,\"NO\"\r\n");
  }
  // The servers go first, while the workspace they use still exists: ws is destroyed only after
  // TearDown has returned.
  void TearDown() override {
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }

  qortest::TempWorkspace ws;
};

// The table of a kind laid out as its field map says: words "N", reals "R",
// the text of 204 and 344 "C" 80, field 2 the name part where it is not a
// field of the kind's own; unmapped fields "C".
struct MapField { int number, offset; char type; };
// The field number counts from 1 in the table; the offset is the byte position in ZINF_REC.
struct KindCase { int16_t jk; std::vector<MapField> fields; };

// The offsets follow from the sizes, 2 bytes for a word and 8 for a real: in kind 103 the word at
// 43 is followed by reals at 45, 53 and 61. The list is static, so the reference stays valid for
// the callers.
const std::vector<KindCase>& kind_cases() {
  static const std::vector<KindCase> cases = {
      {101, {{2, 45, 'w'}, {3, 47, 'w'}, {4, 43, 'w'}}},
      {105, {{3, 43, 'w'}, {5, 47, 'w'}}},
      {204, {{2, 43, 'w'}, {3, 45, 'w'}, {4, 47, 'w'}, {6, 49, 't'}, {15, 130, 'r'}}},
      {344, {{2, 43, 'w'}, {3, 45, 'w'}, {4, 47, 'w'}, {6, 49, 't'}, {15, 130, 'r'}}},
      {361, {{3, 43, 'w'}, {4, 45, 'r'}}},
      {381, {{3, 43, 'w'}, {4, 45, 'r'}}},
      {103, {{3, 43, 'w'},   {4, 45, 'r'},   {5, 53, 'r'},   {6, 61, 'r'},   {7, 69, 'r'},
             {8, 77, 'r'},   {9, 85, 'w'},   {10, 87, 'r'},  {11, 95, 'r'},  {12, 103, 'w'},
             {13, 105, 'r'}, {14, 113, 'w'}, {15, 115, 'w'}, {16, 117, 'w'}, {17, 119, 'r'},
             {18, 127, 'w'}, {19, 129, 'w'}, {20, 131, 'r'}}},
      {203, {{3, 43, 'w'}}}, {369, {{3, 43, 'w'}}}, {383, {{3, 43, 'w'}}}, {401, {{3, 43, 'w'}}},
  };
  return cases;
}

std::string field_name(int n) { return "F" + std::to_string(n); }

// Starts from 20 fields, F1 being the key, and replaces the mapped ones. Field n sits at index n -
// 1, so field 15 is defs[14], and map numbers must stay within 1 to 20.
std::vector<RDB_FIELD_DEF> layout(const KindCase& k) {
  std::vector<RDB_FIELD_DEF> defs = {def("F1", 'N', 5), def("F2", 'C', 16)};
  for (int n = 3; n <= 20; ++n) defs.push_back(def(field_name(n), 'C', 6));
  for (const MapField& f : k.fields) {
    RDB_FIELD_DEF& d = defs[size_t(f.number - 1)];
    d = f.type == 'w' ? def(field_name(f.number), 'N', 6)
        : f.type == 'r' ? def(field_name(f.number), 'R', 14, 4)
                        : def(field_name(f.number), 'C', 80);
  }
  return defs;
}

}  // namespace

TEST(AttrRecords, KeyOfAName) {
  // The key is the number in front of the '#', set right in five characters to match the five-wide
  // key field. Without a '#' there is no number to take, even in "    12:A", and the key is 0.
  struct Case { const char* name; const char* key; } cases[] = {
      {"    12#KAI", "   12"}, {"     7#", "    7"}, {" 99999#X", "99999"},
      {"KAI", "    0"},        {"    12:A", "    0"}, {"", "    0"}};
  for (auto c : cases) {
    PStr name(c.name);
    uint8_t key[12] = {};
    ENM_TO_KEY(name.b, key);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key + 1), key[0]), c.key) << c.name;
  }
}

TEST_F(AttrTables, PutKeepsAnExistingRecordUpdateWritesOnlyMappedFields) {
  // The map of 204 goes by field position, not by name: words in 2 to 4, text in 6, the real in
  // 15. EXTRA takes the unmapped position 5, and the eight fillers F7 to F14 bring AREA to 15.
  std::vector<RDB_FIELD_DEF> defs = {def("NO", 'N', 5), def("W2", 'N', 6), def("W3", 'N', 6),
                                     def("W4", 'N', 6), def("EXTRA", 'C', 10), def("TEXT", 'C', 80)};
  for (int n = 7; n <= 14; ++n) defs.push_back(def(field_name(n), 'C', 4));
  defs.push_back(def("AREA", 'R', 14, 4));
  make_table("画地.DBZ", defs);

  RDB_TABLE_BLOCK t{};
  int32_t result = -1;
  ZRDB_AP_STT(204, &result, &t);
  ASSERT_EQ(result, 0);

  ZINF_REC a = zinf(204, "    12#KAKU");
  put_word(a, 43, 1);
  put_word(a, 45, 2);
  put_word(a, 47, 3);
  put_text(a, 49, "東町一丁目");
  put_real(a, 130, 123.45);
  EXPECT_EQ(ZRDB_AP_PUT(&t, &a), 0);

  // A second put under the same key changes nothing in the file.
  const std::string before = file_bytes("画地.DBZ");
  // The name differs after the '#', but the number 12 gives the same key, so this counts as the
  // record already there.
  ZINF_REC b = zinf(204, "    12#OTHER");
  put_word(b, 43, 9);
  put_text(b, 49, "西町");
  put_real(b, 130, 9.0);
  EXPECT_EQ(ZRDB_AP_PUT(&t, &b), 0);
  EXPECT_EQ(file_bytes("画地.DBZ"), before);

  // A field outside the map, written by somebody else, stays through an
  // update; of the mapped ones only the words above 0, a text that is not
  // empty and a real above 0 are written.
  int32_t st = -1;
  // Must hold a whole record: here the mark and the fields take 160 bytes.
  uint8_t rec[512];
  RDB_SEK(&t, PStr("   12").b, &st);
  ASSERT_EQ(st, 0);
  // The record is read into rec, EXTRA is set there, and RDB_CHG puts it back in the table. The
  // other fields go back as they were read.
  RDB_GET(&t, rec, &st);
  RDB_FIELD_PT2(&t, rec, PStr("EXTRA").b, PStr("KEEP").b, &st);
  RDB_CHG(&t, rec, &st);
  ASSERT_EQ(st, 0);
  // Only the 7 passes the rules. The 0, the -3, the empty text and the 0.0 must leave 1, 3, the
  // town name and 123.45 in place.
  ZINF_REC c = zinf(204, "    12#KAKU");
  put_word(c, 43, 0);
  put_word(c, 45, 7);
  put_word(c, 47, -3);
  put_real(c, 130, 0.0);
  EXPECT_EQ(ZRDB_AP_UPD(&t, &c), 0);

  // An update of a new key adds it.
  ZINF_REC d = zinf(204, "    13#");
  put_word(d, 47, 5);
  EXPECT_EQ(ZRDB_AP_UPD(&t, &d), 0);

  // Read back through the table library ...
  ZINF_REC got = zinf(204, "    12#ANYNAME");
  ZRDB_AP_GET(&t, &got, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(word(got, 43), 1);
  EXPECT_EQ(word(got, 45), 7);
  EXPECT_EQ(word(got, 47), 3);
  // A text comes back as the field holds it, blank-padded to its width.
  std::string town = "東町一丁目";
  EXPECT_EQ(text(got, 49), town + std::string(80 - town.size(), ' '));
  EXPECT_EQ(real(got, 130), 123.45);
  EXPECT_EQ(text(got, 0), "    12#ANYNAME");  // the caller's name stays
  ZINF_REC missing = zinf(204, "    99#");
  // The 77 is a mark: a get that finds no record must leave the caller's fields alone.
  put_word(missing, 43, 77);
  ZRDB_AP_GET(&t, &missing, &result);
  EXPECT_EQ(result, RDB_NOT_FOUND);
  EXPECT_EQ(word(missing, 43), 77);
  EXPECT_EQ(ZRDB_AP_END(&t), 0);

  // ... and from the file's bytes.
  std::vector<Row> rows = read_dbf("画地.DBZ");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["NO"], "12");
  EXPECT_EQ(rows[0]["W2"], "1");
  EXPECT_EQ(rows[0]["W3"], "7");
  EXPECT_EQ(rows[0]["W4"], "3");
  EXPECT_EQ(rows[0]["EXTRA"], "KEEP");
  EXPECT_EQ(rows[0]["TEXT"], "東町一丁目");
  EXPECT_EQ(std::stod(rows[0]["AREA"]), 123.45);
  EXPECT_EQ(rows[1]["NO"], "13");
  // A field not written in a new record is blank, which differs from a stored 0.
  EXPECT_EQ(rows[1]["W2"], "");
  EXPECT_EQ(rows[1]["W4"], "5");
  EXPECT_EQ(rows[1]["TEXT"], "");
  EXPECT_EQ(rows[1]["AREA"], "");
}

// Each kind gets a table of its own, opened by name, because the fixture's definition files know
// only kind 204. One record with values in all mapped fields tests the offsets, and a second with
// zeros tests which fields are written regardless of value.
TEST_F(AttrTables, FieldMapOfEveryKind) {
  for (const KindCase& k : kind_cases()) {
    SCOPED_TRACE(k.jk);
    const std::string table = "K" + std::to_string(k.jk) + ".DBZ";
    make_table(table, layout(k));
    RDB_TABLE_BLOCK t{};
    int32_t st = -1;
    RDB_ACCESS_START(&t);
    RDB_OPN(&t, PStr(table).b, &st);
    ASSERT_EQ(st, 0);
    // The index is opened on F1 once the table is open, and closed before it below.
    RDB_OPN_INDEX(&t, PStr("B:\\WORK\\K" + std::to_string(k.jk) + ".IDX").b, PStr("F1").b, &st);
    ASSERT_EQ(st, 0);

    // Values that every rule writes come back where the map puts them.
    ZINF_REC r = zinf(k.jk, "     5#NAME");
    // The values grow from field to field, words 11, 12 and so on, reals 1.75, 3.0 and so on, so
    // one landing in the wrong place is noticed. All are above 0, so the rules that skip zeros
    // still write them, and quarters survive four decimals exactly, which the byte comparison
    // needs.
    int16_t w = 10;
    double x = 0.5;
    for (const MapField& f : k.fields) {
      if (f.type == 'w') put_word(r, f.offset, ++w);
      if (f.type == 'r') put_real(r, f.offset, x += 1.25);
      if (f.type == 't') put_text(r, f.offset, std::string(80, 'T'));
    }
    EXPECT_EQ(ZRDB_AP_UPD(&t, &r), 0);
    ZINF_REC back = zinf(k.jk, "     5#NAME");
    ZRDB_AP_GET(&t, &back, &st);
    EXPECT_EQ(st, 0);
    for (const MapField& f : k.fields) {
      // A text compares as its length byte and 80 characters. It was put in at full width, so
      // blank padding cannot make it differ.
      size_t n = f.type == 'w' ? 2 : f.type == 'r' ? 8 : 81;
      EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(&back) + f.offset,
                            reinterpret_cast<uint8_t*>(&r) + f.offset, n), 0)
          << "field " << f.number;
    }

    // Zeros: written for every field of 103 and field 4 of 361 and 381.
    ZINF_REC zero = zinf(k.jk, "     6#NAME");
    EXPECT_EQ(ZRDB_AP_UPD(&t, &zero), 0);
    RDB_CLS_INDEX(&t, &st);
    RDB_CLS(&t, &st);
    RDB_ACCESS_END(&t);

    std::vector<Row> rows = read_dbf(table);
    ASSERT_EQ(rows.size(), 2u);
    // These kinds map field 2 to a word of their own, so a 0 leaves it blank; for the others it
    // receives the name part after the '#'.
    const bool own2 = k.jk == 101 || k.jk == 204 || k.jk == 344;
    EXPECT_EQ(rows[1]["F1"], "6");
    EXPECT_EQ(rows[1]["F2"], own2 ? "" : "NAME");
    for (const MapField& f : k.fields) {
      // A written zero reads back as a number, while a skipped one leaves the field blank.
      // std::stod throws on a blank text, so a missing zero fails the test too.
      bool always = k.jk == 103 || ((k.jk == 361 || k.jk == 381) && f.number == 4);
      std::string v = rows[1][field_name(f.number)];
      if (always)
        EXPECT_EQ(std::stod(v), 0.0) << "field " << f.number;
      else
        EXPECT_EQ(v, "") << "field " << f.number;
    }
  }
}

TEST_F(AttrTables, FieldsThatCannotBeReadOrDoNotFit) {
  // Field 3 holds text where 204 keeps a word; fields 6 and 15 are missing.
  make_table("SHORT.DBZ",
             {def("NO", 'N', 5), def("W2", 'N', 6), def("W3", 'C', 6), def("W4", 'N', 6)});
  RDB_TABLE_BLOCK t{};
  int32_t st = -1;
  RDB_ACCESS_START(&t);
  RDB_OPN(&t, PStr("SHORT.DBZ").b, &st);
  RDB_OPN_INDEX(&t, PStr("B:\\WORK\\SHORT.IDX").b, PStr("NO").b, &st);
  ASSERT_EQ(st, 0);
  ZINF_REC r = zinf(204, "     8#");
  put_word(r, 43, 4);
  put_word(r, 45, 5);  // not written: the field is text
  put_word(r, 47, 6);
  put_text(r, 49, "ABC");
  put_real(r, 130, 2.5);
  EXPECT_EQ(ZRDB_AP_PUT(&t, &r), 0);

  // For 204 and 344 a field that cannot be read gives -1, or an empty text for field 6. Kind 101
  // maps the same columns elsewhere: W2 goes to offset 45 and W4 to 43, while the unreadable W3
  // leaves 0 at 47. It has no field at 49 or 130, so "OLD" and 9.0 remain.
  struct Case { int16_t jk; int16_t w43, w45, w47; double r130; } cases[] = {
      {204, 4, -1, 6, -1.0}, {344, 4, -1, 6, -1.0}, {101, 6, 4, 0, 9.0}};
  for (auto c : cases) {
    ZINF_REC got = zinf(c.jk, "     8#");
    put_text(got, 49, "OLD");
    put_real(got, 130, 9.0);
    ZRDB_AP_GET(&t, &got, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(word(got, 43), c.w43) << c.jk;
    EXPECT_EQ(word(got, 45), c.w45) << c.jk;
    EXPECT_EQ(word(got, 47), c.w47) << c.jk;
    EXPECT_EQ(real(got, 130), c.r130) << c.jk;
    EXPECT_EQ(text(got, 49), c.jk == 101 ? "OLD" : "") << c.jk;
  }
  RDB_CLS_INDEX(&t, &st);
  RDB_CLS(&t, &st);
  RDB_ACCESS_END(&t);
  std::vector<Row> rows = read_dbf("SHORT.DBZ");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["W3"], "");
}

TEST_F(AttrTables, PointAttributesAddedAndChanged) {
  // Without its table nothing opens; the table calls answer "no table".
  TEN_STT();
  int32_t result = -1;
  TEN_REC none{12, 1, 2, 3};
  TEN_PUT(12, &none, &result);
  EXPECT_EQ(result, RDB_NO_TABLE);
  TEN_END();
  // The failed put must not have created the table either.
  EXPECT_FALSE(fs::exists(qor::host_path("点属性.DBZ").path));

  // The columns stand in the order of TEN_REC: point number, site, stake, accuracy.
  make_table("点属性.DBZ", {def("点番号", 'N', 5), def("現場属性", 'N', 5),
                            def("杭種別CD", 'N', 5), def("点精度CD", 'N', 5)});
  // The first session was ended before the table existed, so a new one is started to open it.
  TEN_STT();
  TEN_SEK(12, &result);
  // With the table open, a missing point answers "not found" and no longer "no table".
  EXPECT_EQ(result, RDB_NOT_FOUND);
  TEN_REC rec{12, 1, 2, 3};
  TEN_PUT(12, &rec, &result);
  EXPECT_EQ(result, 0);
  TEN_REC got{};
  TEN_GET(12, &got, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::memcmp(&got, &rec, sizeof rec), 0);
  // Unlike ZRDB_AP_PUT, a second TEN_PUT for the same point replaces the values; the two rows
  // counted at the end show that it adds no record.
  rec = {12, 4, 5, 6};
  TEN_PUT(12, &rec, &result);
  EXPECT_EQ(result, 0);
  TEN_SEK(12, &result);
  EXPECT_EQ(result, 0);
  TEN_REC untouched{1, 1, 1, 1};
  TEN_GET(13, &untouched, &result);
  EXPECT_NE(result, 0);
  EXPECT_EQ(untouched.site, 1);

  // By entity name: its point number.
  int32_t site = 0, stake = 0, accuracy = 0;
  TEN_ZOK_GET(PStr("    12#KAI").b, &site, &stake, &accuracy, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(site, 4);
  EXPECT_EQ(stake, 5);
  EXPECT_EQ(accuracy, 6);
  TEN_ZOK_PUT(PStr("   140#X").b, 7, 8, 9);
  // Written as 140#X and read as 140#Y: only the number picks the record.
  TEN_ZOK_GET(PStr("   140#Y").b, &site, &stake, &accuracy, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(site, 7);
  // A value the table does not hold, to show that a failed read leaves the output alone.
  site = -4;
  TEN_ZOK_GET(PStr("    15#").b, &site, &stake, &accuracy, &result);
  EXPECT_NE(result, 0);
  EXPECT_EQ(site, -4);
  TEN_END();

  EXPECT_TRUE(fs::exists(qor::host_path("B:\\WORK\\点属性.IDX").path));
  std::vector<Row> rows = read_dbf("点属性.DBZ");
  ASSERT_EQ(rows.size(), 2u);
  // Point 12 must hold the values of the second put, and 140 those given by entity name.
  EXPECT_EQ(rows[0], (Row{{"点番号", "12"}, {"現場属性", "4"}, {"杭種別CD", "5"}, {"点精度CD", "6"}}));
  EXPECT_EQ(rows[1], (Row{{"点番号", "140"}, {"現場属性", "7"}, {"杭種別CD", "8"}, {"点精度CD", "9"}}));
}
