// Undetermined-boundary parcels over a keyed table of components: the
// parent slot, the component list, the registration checks and messages,
// HM_TABLE in the order first met and its pick screen on console scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "keyed_fixture.h"
#include "qcore/record.h"
#include "y4conlib/console.h"
#include "y4listct/control.h"
#include "y4listct/keyed.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"

namespace {

using namespace listct_test;

// Runs the parcel routines against a fresh keyed table in each test, with console input and
// answers supplied by scripts. The fixture builds a four-item form, ties it to HM.DBF and opens an
// access block on it. Tests seed records through put(), run a check, a list builder or a whole
// screen, then look at the stored parents, position tables or snapshots. The HM_ table calls take
// no handle, so they share one table that is started, made, read and ended in that order.
class Parcels : public SheetFolder {
 protected:
  void SetUp() override {
    SheetFolder::SetUp();
    qor::con::reset();
    form = new_form();
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "No     ", .lo = 1});
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "A      "});
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "B      "});
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "Parent "});
    FORM_FILE_NAME_PUT(form.get(), qor::PStr("HM.DBF").raw());
    access = std::make_unique<RDB_ACS_BLOCK>();
    // A fatal failure here makes gtest skip the test body, though TearDown still runs.
    ASSERT_EQ(RDB_ACS_STT(access.get(), form.get()), 0);
  }
  void TearDown() override {
    RDB_ACS_END(access.get());
    SheetFolder::TearDown();
  }
  void put(int32_t key, int32_t parent) {
    ITEM_VALUES v;
    // The buffer starts uninitialised, so it is cleared first; items two and three then hold the
    // form's unset values instead of stack bytes.
    IBUFF_CLR(form.get(), &v);
    qor::st_i32(v.slots[0], key);
    MCBN_IBUFF_OUT(parent, &v);
    bool added = false;
    // A failed assertion leaves only put(), not the calling test. The added flag is not checked,
    // so the same key may be put twice, the second time replacing the record.
    ASSERT_EQ(RDB_ACS_DEF(access.get(), form.get(), key, &v, &added), 0);
  }
  int32_t parent_of(int32_t key) {
    ITEM_VALUES v;
    int32_t rc = 0, parent = -1;
    RDB_ACS_GET(access.get(), form.get(), key, &v, &rc);
    MCBN_IBUFF_INP(&parent, &v);
    // A missing record gives -1 whatever the buffer decoded to, which keeps it distinct from a
    // stored parent of 0.
    return rc == 0 ? parent : -1;
  }
  std::unique_ptr<FORM_TABLE> form;
  std::unique_ptr<RDB_ACS_BLOCK> access;
};

std::vector<int32_t> keys_of(const TBL_POS_TABLE& t) {
  std::vector<int32_t> keys;
  // Positions count from 1 to the maximum inclusive; an empty table gives an empty vector.
  for (int32_t p = 1; p <= TBL_POS_MAX_GET(&t); ++p) keys.push_back(TBL_POS_GET(&t, p));
  return keys;
}

TEST_F(Parcels, ParentSlotIsTheFirstWordOfItemFour) {
  ITEM_VALUES v{};
  MCBN_IBUFF_OUT(0x01020304, &v);
  // Item four starts three 60-byte slots in, at byte 180. Finding 0x04 there also pins the
  // little-endian byte order of the stored word.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&v)[180], 0x04);
  int32_t parent = 0;
  MCBN_IBUFF_INP(&parent, &v);
  EXPECT_EQ(parent, 0x01020304);
}

TEST_F(Parcels, TableInFirstMetOrderWithoutParcelZero) {
  // Parent 7 is met first, at key 1, and collects keys 1, 3 and 5; parent 9 follows with key 2
  // alone.
  for (auto [key, parent] : {std::pair{1, 7}, {2, 9}, {3, 7}, {4, 0}, {5, 7}}) put(key, parent);
  HM_TBL_STT();
  HM_TBL_MAKE(access.get(), form.get());
  ASSERT_EQ(HM_MAX_GET(), 2);  // the record without a parent is no parcel 0
  int32_t parcel = 0, count = 0;
  HM_TBL_GET(1, &parcel, &count);
  EXPECT_EQ(std::pair(parcel, count), std::pair(7, 3));
  HM_TBL_GET(2, &parcel, &count);
  EXPECT_EQ(std::pair(parcel, count), std::pair(9, 1));
  // An index past the last entry overwrites both outputs with 0 instead of leaving the 9 and 1
  // from the call before.
  HM_TBL_GET(3, &parcel, &count);
  EXPECT_EQ(std::pair(parcel, count), std::pair(0, 0));
  EXPECT_EQ(HM_TBL_SEK(9), 2);
  EXPECT_EQ(HM_TBL_SEK(0), 0);
  // Entries on the second page and past the last.
  HM_TBL_PUT(250, 12, 4);
  HM_TBL_GET(250, &parcel, &count);
  EXPECT_EQ(std::pair(parcel, count), std::pair(12, 4));
  HM_TBL_PUT(100001, 1, 1);
  // The put at 250 raised the maximum from 2 although entries 3 to 249 were never put; the one at
  // 100001 was ignored.
  EXPECT_EQ(HM_MAX_GET(), 250);
  HM_TBL_END();
  EXPECT_EQ(HM_MAX_GET(), 0);

  TBL_POS_TABLE positions{};
  TBL_POS_STT(&positions);
  // The stray key 99 proves that MCBN_LST_MAKE empties the list before filling it.
  TBL_POS_ADD(&positions, 99);
  MCBN_LST_MAKE(7, &positions, access.get(), form.get());
  EXPECT_EQ(keys_of(positions), (std::vector<int32_t>{1, 3, 5}));
  TBL_POS_END(&positions);
}

TEST_F(Parcels, Checks) {
  put(1, 7);
  put(2, 9);
  // 7 is the parent of record 1, so it counts as a parcel; 1 is only a component.
  EXPECT_TRUE(MCBN_CHK(7, access.get(), form.get()));
  EXPECT_FALSE(MCBN_CHK(1, access.get(), form.get()));
  EXPECT_TRUE(MCBN_CHK2(4, 4));
  int32_t other = -5;
  EXPECT_FALSE(MCBN_OTHER_CHK(50, 9, &other, access.get(), form.get()));
  EXPECT_EQ(other, -5);  // no record: untouched
  // Record 1 already belongs to 7, so there is no other parent to report. Asked about 9, the same
  // record gives true and its stored parent 7.
  EXPECT_FALSE(MCBN_OTHER_CHK(1, 7, &other, access.get(), form.get()));
  EXPECT_TRUE(MCBN_OTHER_CHK(1, 9, &other, access.get(), form.get()));
  EXPECT_EQ(other, 7);
  other = 0;
  // This form takes no parent to compare with: having a parent is enough.
  EXPECT_TRUE(MCBN_OTHER_CHK2(2, &other, access.get(), form.get()));
  EXPECT_EQ(other, 9);
}

TEST_F(Parcels, MessagesShowTheirLinesAndAnswer) {
  // The messages consume the script in call order: key 5 answers the first, key 7 the second and
  // key 8 the third. The second has no snapshot, hence two shots for three messages.
  qor::con::use_script("snapshot\nkey 5\nkey 7\nsnapshot\nkey 8\n");
  EXPECT_TRUE(MCBN_CHK_MSG2());
  EXPECT_FALSE(MCBN_CHK_MSG(nullptr, 3));
  EXPECT_TRUE(MCBN_OTHER_CHK_MSG(nullptr, 1, 7, 9));
  const std::vector<std::string> shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].find(u8s(u8"筆界未定地と構成筆が同じです")), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].find(u8s(u8"()の構成筆に変更しますか？")), std::string::npos) << shots[1];
}

TEST_F(Parcels, PickScreenScrollsAndPicksTheShownEntry) {
  for (int32_t k = 1; k <= 25; ++k) put(k, 100 + k);  // 25 parents, one component each
  // +9, +1: row 1 shows entry 11.
  qor::con::use_script("key 11\nkey 3\nsnapshot\nclick 2 3\n");
  int32_t parcel = 0;
  // Keys go in ascending and each brings a new parent, so entry n holds parcel 100 + n, and entry
  // 11 gives 111.
  EXPECT_TRUE(HM_CTL(nullptr, access.get(), form.get(), &parcel));
  EXPECT_EQ(parcel, 111);
  const std::vector<std::string> shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find("[   11/   25]"), std::string::npos) << shots[0];
  EXPECT_EQ(HM_MAX_GET(), 0);  // freed on leaving

  // An out-of-range row number is refused; the script running out ends
  // the screen with nothing picked.
  qor::con::reset();
  qor::con::use_script("key 13\nkey 13\nkey 13\nsnapshot\n");
  EXPECT_FALSE(HM_CTL(nullptr, access.get(), form.get(), &parcel));
  // The variable still held 111 from the first pick, so leaving without a pick must write 0.
  EXPECT_EQ(parcel, 0);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  EXPECT_NE(qor::con::snapshots()[0].find("[   25/   25]"), std::string::npos);
}

// The list input control in button set 2: a parent picked from the pick
// screen, a component of another parent moved (yes) or left (no), and a
// parent refused as a component.
TEST_F(Parcels, ComponentsRegisterUnderThePickedParent) {
  // Both passes use the same table. The puts in the second pass therefore matter: they set record
  // 2 back to parent 9 after the first pass moved it to 7.
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    qor::con::reset();
    for (auto [key, parent] : {std::pair{1, 7}, {2, 9}, {3, 7}, {5, 0}}) put(key, parent);
    TBL_POS_TABLE positions{};
    TBL_POS_STT(&positions);
    const std::string answer = yes ? "key 5\n" : "key 7\n";
    qor::con::use_script(u8s(u8"popup \"筆界未定地一覧\"\nsnapshot picker\nclick 2 3\n"
                             u8"snapshot list\ntype 2\ntype 1\ntype 1\ntype 1\nsnapshot move\n") +
                         answer + "type 7\ntype 1\ntype 1\ntype 1\nsnapshot parent\nkey 8\n");
    LIST_SCREEN screen{};
    int32_t result = -1;
    INP_CTL(qor::PStr("LIST").raw(), nullptr, &positions, access.get(), form.get(), &screen, 2, 1,
            &result);
    const std::vector<std::string> shots = qor::con::snapshots();
    ASSERT_EQ(shots.size(), 4u);
    // The first picker entry is parcel 7 with keys 1 and 3. Clicking it makes 7 the parent for the
    // numbers typed afterwards.
    EXPECT_NE(shots[0].find(u8s(u8"|() (    2)   ")), std::string::npos) << shots[0];
    EXPECT_NE(shots[1].find("|     3                    7 "), std::string::npos) << shots[1];
    EXPECT_NE(shots[2].find(u8s(u8"()の構成筆に変更しますか？")), std::string::npos) << shots[2];
    EXPECT_NE(shots[3].find(u8s(u8")は筆界未定地として登録済みです")), std::string::npos)
        << shots[3];
    EXPECT_EQ(parent_of(2), yes ? 7 : 9);
    EXPECT_EQ(parent_of(7), -1);  // never registered
    // After a yes, key 2 stands between 1 and 3 rather than at the end of the list.
    EXPECT_EQ(keys_of(positions), yes ? (std::vector<int32_t>{1, 2, 3})
                                      : (std::vector<int32_t>{1, 3}));
    TBL_POS_END(&positions);
  }
}

TEST_F(Parcels, NoPointsWithoutAnEntityBlockAndPointZeroIsOnNoFace) {
  TBL_POS_TABLE positions{};
  TBL_POS_STT(&positions);
  // As above, a leftover key shows that the list is emptied even when there is no entity block to
  // read.
  TBL_POS_ADD(&positions, 4);
  P_ZOK_LST_MAKE_F(nullptr, 7, &positions);
  EXPECT_EQ(TBL_POS_MAX_GET(&positions), 0);
  TBL_POS_END(&positions);
  uint8_t name[81] = {3, 'X', 'Y', 'Z'};
  RD_FIP_FM_ENM(nullptr, 1, 5, name);
  EXPECT_EQ(name[0], 0);
  uint8_t edb[1536] = {};
  EXPECT_FALSE(TEN_FACE_CHK(edb, 0));
}

}  // namespace
