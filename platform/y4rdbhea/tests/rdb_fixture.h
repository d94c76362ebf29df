// Helpers of the table tests: a workspace with the data folder current, field
// descriptors, and short forms of the calls.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4rdbhea/y4rdbhea.h"

namespace rdbtest {

// The name is limited to 10 bytes, not characters, and width and decimals must fit in one byte.
inline RDB_FIELD_DEF def(std::string_view name, char type, int width, int dec = 0) {
  RDB_FIELD_DEF d{};
  qor::pstr_set(d.name, name, 10);
  d.type = type;
  d.width = static_cast<uint8_t>(width);
  d.decimals = static_cast<uint8_t>(dec);
  return d;
}

// The angle table of the field book.
inline std::vector<RDB_FIELD_DEF> angle_fields() {
  // The order matters: add_angle fills these fields by number, 1 to 6.
  return {def("器械点名", 'N', 5), def("後視点名", 'N', 5), def("視準点名", 'N', 5),
          def("水平角", 'R', 9, 4), def("補正水平角", 'R', 9, 4), def("点属性", 'C', 4)};
}

// Text of a number right-aligned in 5 characters, as keys are built.
inline std::string n5(int v) {
  // 12 becomes "   12". The width is a minimum, so 123456 gives six characters and no longer
  // matches a 5-wide key column.
  char b[16];
  std::snprintf(b, sizeof b, "%5d", v);
  return b;
}

struct Rdb : ::testing::Test {
  qortest::TempWorkspace ws;
  void SetUp() override {
    // Table names without a drive resolve against the current drive, so this has to be set before
    // a test creates or opens one.
    qor::set_current_drive('B');
    std::filesystem::create_directories(ws.drive('B') / "WORK");
  }

  static int32_t gen(const std::vector<RDB_FIELD_DEF>& f, std::string_view name) {
    // Starts at -1 here and in the helpers below, so a call that never set its status would not
    // pass for success.
    int32_t st = -1;
    qor::PStr p(name);
    RDB_GEN(static_cast<int32_t>(f.size()), f.data(), p.raw(), &st);
    return st;
  }
  static int32_t opn(RDB_TABLE_BLOCK& b, std::string_view name) {
    int32_t st = -1;
    qor::PStr p(name);
    // Prepares the block before the open, so a test may pass one that was never initialised.
    RDB_ACCESS_START(&b);
    RDB_OPN(&b, p.raw(), &st);
    return st;
  }
  static int32_t index(RDB_TABLE_BLOCK& b, std::string_view path, std::string_view key) {
    int32_t st = -1;
    qor::PStr p(path), k(key);
    RDB_OPN_INDEX(&b, p.raw(), k.raw(), &st);
    return st;
  }
  static void close(RDB_TABLE_BLOCK& b) {
    int32_t st;
    // The index goes first, because RDB_CLS clears the serial by which RDB_CLS_INDEX finds the
    // table. The statuses are ignored, so a block without an index can be closed this way too.
    RDB_CLS_INDEX(&b, &st);
    RDB_CLS(&b, &st);
    RDB_ACCESS_END(&b);
  }
  static int32_t seek(RDB_TABLE_BLOCK& b, std::string_view key) {
    int32_t st = -1;
    qor::PStr k(key);
    RDB_SEK(&b, k.raw(), &st);
    return st;
  }
  static int32_t top(RDB_TABLE_BLOCK& b) {
    int32_t st = -1;
    RDB_TOP(&b, &st);
    return st;
  }
  static int32_t skip(RDB_TABLE_BLOCK& b) {
    int32_t st = -1;
    RDB_SKP(&b, &st);
    return st;
  }
  static int32_t sk2(RDB_TABLE_BLOCK& b, int32_t n) {
    int32_t st = -1;
    RDB_SK2(&b, n, &st);
    return st;
  }
  static int32_t count(RDB_TABLE_BLOCK& b) {
    int32_t st = -1, n = -1;
    RDB_KEY_COUNT(&b, &n, &st);
    // A failed expectation marks the test but does not stop it, so the count is returned
    // regardless.
    EXPECT_EQ(st, 0);
    return n;
  }
  static int32_t order_by_names(RDB_TABLE_BLOCK& b, std::string_view names) {
    int32_t st = -1;
    qor::PStr p(names);
    RDB_SN2(&b, p.raw(), &st);
    return st;
  }
  static int32_t order_by_numbers(RDB_TABLE_BLOCK& b, std::string_view numbers) {
    int32_t st = -1;
    qor::PStr p(numbers);
    RDB_SON(&b, p.raw(), &st);
    return st;
  }
  // Reads the block's bytes directly, without a library call, so it shows the position as the last
  // call left it.
  static int32_t recno(const RDB_TABLE_BLOCK& b) { return qor::ld_i32(b.bytes + kRdbRecnoAt); }
  static int16_t order(const RDB_TABLE_BLOCK& b) { return qor::ld_i16(b.bytes + kRdbOrderAt); }
  static int key_width(const RDB_TABLE_BLOCK& b) { return b.bytes[kRdbKeyWidthAt]; }

  // Adds an angle record.
  static int32_t add_angle(RDB_TABLE_BLOCK& b, int inst, int back, int sight, double angle,
                           std::string_view attr = "    ") {
    uint8_t rec[512];
    // Starts from blanks, the filler of the stored text, so the record holds no stray stack bytes.
    std::memset(rec, ' ', sizeof rec);
    int32_t st = 0, all = 0;
    RDB_FIELD_PUT(&b, rec, 1, &inst, &st);
    // Each call overwrites st, so the bits are gathered here and one check at the end catches a
    // failure in any field.
    all |= st;
    RDB_FIELD_PUT(&b, rec, 2, &back, &st);
    all |= st;
    RDB_FIELD_PUT(&b, rec, 3, &sight, &st);
    all |= st;
    RDB_FIELD_PUT(&b, rec, 4, &angle, &st);
    all |= st;
    double zero = 0;
    RDB_FIELD_PUT(&b, rec, 5, &zero, &st);
    all |= st;
    qor::PStr a(attr);
    // Character fields take length-prefixed text, unlike the plain int and double passed above.
    RDB_FIELD_PUT(&b, rec, 6, a.raw(), &st);
    all |= st;
    EXPECT_EQ(all, 0);
    RDB_ADD(&b, rec, &st);
    return st;
  }

  // The key text of the current record ("instrument back sight" as stored).
  static std::string current_key(RDB_TABLE_BLOCK& b, std::string_view fields =
                                                          "器械点名,後視点名,視準点名") {
    uint8_t rec[512];
    int32_t st = -1;
    RDB_GET(&b, rec, &st);
    // A failure comes back as text such as "<3>", which cannot equal a key and shows the status in
    // the test's message.
    if (st != 0) return "<" + std::to_string(st) + ">";
    uint8_t text[256] = {};
    qor::PStr f(fields);
    // For points 1, 2 and 10 the text is "    1    2   10", each number in its 5-wide field.
    RDB_FIELD_CT2(&b, rec, f.raw(), text, &st);
    return std::string(qor::pstr_view(text));
  }

  // Keys of the records from the position on, in the block's order.
  static std::vector<std::string> walk(RDB_TABLE_BLOCK& b, std::string_view fields =
                                                              "器械点名,後視点名,視準点名") {
    std::vector<std::string> keys;
    // The zero step checks the starting position without moving past it, so the current record is
    // included. The limit of 1000 keys ends a walk that would otherwise circle, and the block's
    // position moves along with the walk.
    for (int32_t st = sk2(b, 0); st == 0 && keys.size() < 1000; st = skip(b))
      keys.push_back(current_key(b, fields));
    return keys;
  }
};

}  // namespace rdbtest
