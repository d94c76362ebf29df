// The observation input sort: field-book order, the failures with their
// message boxes, and the two builds (offset book, angle books).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fieldbook/sort.h"
#include "qcore/text.h"
#include "y4conlib/console.h"

namespace {

using fieldbook::SortVariant;

// Records of `size` bytes: the column, the target's entity name and a tag
// byte at the end that follows the record.
struct Input {
  // The record length differs between the builds: 84 bytes for the offset book and 83 for the
  // angle books.
  size_t size;
  std::vector<uint8_t> bytes;
  // Byte 0 is the column, byte 1 the name's length, and the text starts at byte 2. The tag sits in
  // the last byte, so a test can tell whether a record was moved whole and which of two equal ones
  // was kept.
  void add(int column, int target, uint8_t tag = 0) {
    std::vector<uint8_t> r(size, 0);
    r[0] = uint8_t(column);
    char name[16];
    std::snprintf(name, sizeof name, " %5d#P%d", target, target);
    qor::pstr_set(r.data() + 1, name, 40);
    r[size - 1] = tag;
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  int32_t count() const { return int32_t(bytes.size() / size); }
  // "column:target" of every record.
  std::string order() const {
    std::string out;
    for (int32_t i = 0; i < count(); ++i) {
      const uint8_t* r = bytes.data() + size_t(i) * size;
      int n = 0;
      // Reading starts behind the length byte. The scan skips the leading blanks and stops at "#",
      // so only the number in front of it is taken.
      std::sscanf(reinterpret_cast<const char*>(r + 2), "%5d", &n);
      out += (i ? " " : "") + std::to_string(r[0]) + ":" + std::to_string(n);
    }
    return out;
  }
};

std::string name_of(int n) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#P%d", n, n);
  return b;
}

// The console and its call log are shared by the process, so they are reset on both sides of each
// test.
class Sort : public ::testing::Test {
 protected:
  void SetUp() override { qor::con::reset(); }
  void TearDown() override { qor::con::reset(); }
  // The log is cleared just before the sort, so the counts taken afterwards cover this one call.
  int32_t sort(SortVariant v, Input& in, int backsight) {
    const qor::PStr back(name_of(backsight));
    qor::con::clear_log();
    return fieldbook::sort_observations(v, in.bytes.data(), in.size, in.count(), back.raw());
  }
  static std::string log() {
    std::string out;
    for (const std::string& l : qor::con::call_log()) out += l + "\n";
    return out;
  }
  static size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

// Column 0 starts with the backsight and keeps the others in the order entered; column 1 runs
// through the same targets backwards and ends on the backsight. The order of column 1's own input
// does not matter.
TEST_F(Sort, FieldBookOrder) {
  for (SortVariant v : {SortVariant::OffsetBook, SortVariant::AngleBooks}) {
    Input in{v == SortVariant::OffsetBook ? 84u : 83u, {}};
    in.add(1, 3);
    in.add(0, 2);
    in.add(1, 1);
    in.add(0, 1);
    in.add(0, 3);
    in.add(1, 2, 7);
    EXPECT_EQ(sort(v, in, 1), 0);
    EXPECT_EQ(in.order(), "0:1 0:2 0:3 1:3 1:2 1:1");
    EXPECT_EQ(in.bytes[4 * in.size + in.size - 1], 7) << "the record moves whole";
    EXPECT_EQ(count_of(log(), "CON_OPEN_MODE_SET"), 0u);
  }
}

TEST_F(Sort, TwoSetsBacksightFirst) {
  Input in{83, {}};
  for (int c : {0, 1, 2, 3})
    for (int t : {5, 9, 4}) in.add(c, t);
  EXPECT_EQ(sort(SortVariant::AngleBooks, in, 9), 0);
  // Targets 5 and 4 stay as entered and are not put in numeric order. Columns 2 and 3 repeat the
  // pattern of 0 and 1, out from the backsight and back to it.
  EXPECT_EQ(in.order(), "0:9 0:5 0:4 1:4 1:5 1:9 2:9 2:5 2:4 3:4 3:5 3:9");
}

// Failures: the code, the lines of the box, the records untouched.
TEST_F(Sort, Failures) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> records;  // column, target
    int backsight;
    SortVariant variant;
    int32_t code;
    const char8_t* shown;  // a line of the box
    size_t boxes;
  };
  // In the codes 21, 14, 33 and 23 the last digit is the column concerned plus one: a target
  // lacking column 0 gives 21, one lacking column 2 gives 23. Codes 98 and 99 name no column; they
  // stand for a backsight that is absent and for input with no usable column.
  const Case cases[] = {
      {"target only face left", {{0, 1}, {1, 1}, {1, 2}}, 1, SortVariant::OffsetBook, 21,
       u8"[1r]のデータがありません", 1},
      {"backsight of set 1 only", {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}, 1,
       SortVariant::AngleBooks, 14, u8"[2r]のデータがありません", 2},
      {"backsight missing", {{0, 2}, {1, 2}}, 1, SortVariant::AngleBooks, 98,
       u8"視準データがありません", 1},
      {"no column in range", {{7, 2}, {9, 3}}, 1, SortVariant::AngleBooks, 99,
       u8"視準点が入力されていません", 1},
      {"duplicate in the offset book", {{0, 1}, {2, 12}, {2, 12}}, 1, SortVariant::OffsetBook, 33,
       u8"同一番号の視準点が重複しています。", 1},
      {"columns 0, 1 and 4", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {0, 2}, {1, 2}, {4, 2}},
       1, SortVariant::AngleBooks, 23, u8"[2l]のデータがありません", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in{c.variant == SortVariant::OffsetBook ? 84u : 83u, {}};
    for (auto [col, t] : c.records) in.add(col, t);
    // The copy proves that a failed sort leaves the caller's records in their input order, byte
    // for byte.
    const std::vector<uint8_t> before = in.bytes;
    EXPECT_EQ(sort(c.variant, in, c.backsight), c.code);
    EXPECT_EQ(in.bytes, before);
    const std::string l = log();
    EXPECT_NE(l.find(reinterpret_cast<const char*>(c.shown)), std::string::npos) << l;
    // Each message box opens the console once, so this call in the log counts the boxes. Only the
    // offset book's boxes sound the buzzer.
    EXPECT_EQ(count_of(l, "CON_OPEN_MODE_SET"), c.boxes) << l;
    EXPECT_EQ(count_of(l, "BUZZER"), c.variant == SortVariant::OffsetBook ? c.boxes : 0u) << l;
  }
}

TEST_F(Sort, BacksightSetsAreReportedEach) {
  Input in{83, {}};
  for (auto [col, t] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2},
                                                        {3, 2}})
    in.add(col, t);
  // Both columns of set 2 lack the backsight and each gets its own box. The code returned is that
  // of the later one, column 3.
  EXPECT_EQ(sort(SortVariant::AngleBooks, in, 1), 14);
  const std::string l = log();
  EXPECT_NE(l.find(reinterpret_cast<const char*>(u8"[2l]のデータがありません")), std::string::npos);
  EXPECT_NE(l.find(reinterpret_cast<const char*>(u8"[2r]のデータがありません")), std::string::npos);
  EXPECT_NE(l.find(reinterpret_cast<const char*>(u8"後視点(    1:P1        )の")),
            std::string::npos)
      << l;
}

// Nine records go in, two of them for target 12 in column 2. The angle books drop the earlier and
// go on, where the offset book fails with 33.
TEST_F(Sort, DuplicateInTheAngleBooksTakesTheLater) {
  Input in{83, {}};
  in.add(0, 1);
  in.add(2, 1);
  in.add(0, 12);
  in.add(1, 12);
  in.add(1, 1);
  in.add(3, 1);
  in.add(2, 12, 1);
  in.add(2, 12, 2);
  in.add(3, 12);
  const qor::PStr back(name_of(1));
  int32_t kept = 0;
  // Called directly because the fixture's helper does not pass the count of records kept. After a
  // dropped duplicate the caller must go by that count, as the buffer still has its nine places.
  EXPECT_EQ(fieldbook::sort_observations(SortVariant::AngleBooks, in.bytes.data(), in.size,
                                         in.count(), back.raw(), &kept),
            0);
  EXPECT_EQ(kept, 8);
  // The eight kept records take up exactly 35 characters of the text; what stands in the ninth
  // place is not checked.
  EXPECT_EQ(in.order().substr(0, 35), "0:1 0:12 1:12 1:1 2:1 2:12 3:12 3:1");
  // Index 5 is 2:12, and tag 2 shows that the record entered later survived.
  EXPECT_EQ(in.bytes[5 * in.size + in.size - 1], 2);
}

// No records at all is a success without a message, unlike records that all lie outside the
// columns, which give 99.
TEST_F(Sort, EmptyInputIsQuiet) {
  Input in{83, {}};
  EXPECT_EQ(sort(SortVariant::AngleBooks, in, 1), 0);
  EXPECT_TRUE(qor::con::call_log().empty());
  EXPECT_EQ(fieldbook::column_label(3), "2r");
  EXPECT_EQ(fieldbook::column_label(6), "??");
}

}  // namespace
