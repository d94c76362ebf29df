// The renumbering settings screen played from console scripts: its edge
// list as one table, and its look as a golden snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qortest/golden.h"
#include "qortest/tempdir.h"
#include "sima/renumber.h"
#include "simaxchg.h"
#include "y4conlib/console.h"

namespace {

// Plays console scripts into the screen and checks what it leaves behind: the sima table read back
// entry by entry, the console's call log and a captured picture. Each run makes a workspace,
// resets the console and initialises the table before the script is loaded, because INP_NO_SET
// takes no arguments and works on that shared state. The entry list is flattened to one string so
// that a case can state its whole expected table in a literal.
std::vector<sima::SFT_ENTRY> table() {
  int32_t n = 0;
  sima::GET_SFT_MEM_CNT(n);
  std::vector<sima::SFT_ENTRY> t(n);
  // Entries are numbered from 1 on the sima side and from 0 in the vector.
  for (int32_t i = 0; i < n; ++i) sima::REP_SFT_MEM(i + 1, t[i]);
  return t;
}

// Every entry ends in a space, the last one too, so expected strings need it: {1, 2, 2, 1001}
// becomes "1:2-2>1001 ".
std::string text(const std::vector<sima::SFT_ENTRY>& t) {
  std::string s;
  for (const auto& e : t)
    s += std::to_string(e.kind) + ":" + std::to_string(e.first) + "-" + std::to_string(e.last) +
         ">" + std::to_string(e.new_first) + " ";
  return s;
}

TEST(RenumberScreen, EdgeList) {
  struct Case {
    const char* name;
    int prefill;          // entries in the table before
    const char* script;
    // A null pointer leaves the contents unchecked and only the count is compared, as in the cases
    // with 99 entries.
    const char* want;     // the table after, or "" for an empty one
    int want_count;
    bool buzzer;
  } cases[] = {
      {"an empty table starts on a new entry at the kind", 0,
       "type 1\ntype 10\ntype 20\ntype 100\nkey 8\n", "1:10-20>100 ", 1, false},
      {"a last number below the first is refused", 0,
       "type 3\ntype 10\ntype 5\ntype 20\ntype 300\nkey 8\n", "3:10-20>300 ", 1, true},
      {"a kind outside 1 to 3 is refused", 0, "type 4\ntype 2\ntype 1\ntype 1\ntype 9\nkey 8\n",
       "2:1-1>9 ", 1, true},
      {"a number above 99999 is refused", 0,
       "type 1\ntype 100000\ntype 1\ntype 2\ntype 3\nkey 8\n", "1:1-2>3 ", 1, true},
      {"cancel asks first and keeps the screen unless confirmed", 2,
       "key 7\nkey 7\nkey 7\nkey 8\n", "", 0, true},
      {"cancel on an empty table empties it without asking", 0, "key 7\n", "", 0, false},
      {"a full table starts on its last entry", 99, "key 8\n", nullptr, 99, false},
      {"a 100th entry is refused, not shown and dropped", 99,
       "key -1\ntype 100\ntype 2\ntype 1\ntype 5\ntype 500\nkey 8\n", nullptr, 99, true},
      {"deleting the current entry", 2, "key -1\ntype 1\nkey 14\nkey 8\n", "1:2-2>1001 ", 1, false},
      {"a list row loads its entry, which is then rewritten", 2,
       "click 7 3\nkey -5\ntype 777\nkey 8\n", "1:1-1>1000 1:2-2>777 ", 2, false},
  };
  for (const auto& c : cases) {
    qortest::TempWorkspace ws;
    qor::con::reset();
    sima::SFT_MEM_INIT();
    for (int i = 0; i < c.prefill; ++i) {
      int32_t n = 0;
      // Prefilled entries are one-number ranges of kind 1; i = 1 gives 2-2>1001, the entry that
      // the deletion case expects to survive.
      sima::ADD_SFT_MEM({1, i + 1, i + 1, 1000 + i}, n);
    }
    qor::con::use_script(c.script);
    simaxchg::INP_NO_SET();
    auto t = table();
    EXPECT_EQ(static_cast<int>(t.size()), c.want_count) << c.name;
    if (c.want) {
      EXPECT_EQ(text(t), c.want) << c.name;
    }
    bool buzzed = false;
    // Only a log line that begins with BUZZER counts, not one that mentions it further on.
    for (const auto& line : qor::con::call_log()) buzzed = buzzed || line.find("BUZZER") == 0;
    EXPECT_EQ(buzzed, c.buzzer) << c.name;
  }
  qor::con::reset();
  sima::SFT_MEM_FINI();
}

TEST(RenumberScreen, LooksAsDesigned) {
  qortest::TempWorkspace ws;
  qor::con::reset();
  sima::SFT_MEM_INIT();
  for (int i = 0; i < 4; ++i) {
    int32_t n = 0;
    sima::ADD_SFT_MEM({static_cast<int16_t>(i % 3 + 1), 10 * i + 1, 10 * i + 9, 500 + i}, n);
  }
  qor::con::use_script("key -1\ntype 2\nsnapshot entry2\nkey 8\n");
  simaxchg::INP_NO_SET();
  // front() on an empty list is undefined, so the test stops here when the script took no
  // snapshot.
  ASSERT_FALSE(qor::con::snapshots().empty());
  qortest::expect_golden_file(std::string(SIMAXCHG_GOLDEN) + "/renumber_screen.txt",
                              qor::con::snapshots().front());
  qor::con::reset();
  sima::SFT_MEM_FINI();
}

}  // namespace
