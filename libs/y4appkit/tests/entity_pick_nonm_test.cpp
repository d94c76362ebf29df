// The second build of EDB_PIC_NAM (the field-book database editor's
// NONM_GET): its input mode from the drawing-base mode table, new entities
// numbered with the next free number and their kind from the figure kind,
// key 5 ending the name field as Enter does, and the range window's keys 5,
// 7 and 8 taken as a cancel.
#include <gtest/gtest.h>

#include <string>

#include "entity_fixture.h"
#include "entities/entity_internal.h"
#include "oplogsrv/oplogsrv.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/console.h"

namespace {

using enttest::Name;

class NonmGet : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    qor::con::reset();
    EDB_SRV0_INIT(edb);
    CON_OPEN(&ccb, 40, 4);
  }
  void TearDown() override {
    EDB_SRV0_FINI(edb);
    qor::con::reset();
    EntityStoreTest::TearDown();
  }
  void run(const char* script, int16_t mode_item, int16_t jk, uint8_t fk, const std::string& shown) {
    oplogsrv::set_mode_item(16, mode_item);
    qor::con::use_script(script);
    enm = Name(shown);
    // The mode argument is not this build's: 1 would ask for a number.
    EDB_PIC_NAM(&ccb, dbcb, edb, 1, 2, jk, fk, 1, &jid, enm.p(), &key);
  }
  std::string name_of(int32_t id) {
    EREC r = record(id);
    return std::string(reinterpret_cast<const char*>(r.ENM + 1), r.ENM[0]);
  }

  CCB ccb{};
  uint8_t dbcb[284] = {};
  Name enm;
  int32_t jid = -1, key = -1;
};

TEST_F(NonmGet, NameOnlyTakesTheNextFreeNumberAndAKindFromTheFigureKind) {
  file(1, 1, 0, "    7#A");
  run("type NEW\n", 0, 0, 10, "");  // mode 0 from the table; a D-line, no kind
  EXPECT_EQ(key, 0);
  ASSERT_GT(jid, 0);
  EXPECT_EQ(name_of(jid), "     1#NEW");  // the first free number of figure kind 10
  EXPECT_EQ(record(jid).JK, 3);
  GREC g{};
  int32_t cid = 0;
  EXPECT_FALSE(appkit::read_child(edb, jid, 3, &cid, &g));  // no child below kind 100
  run("type P\n", 0, 101, 1, "");
  EXPECT_EQ(name_of(jid), "     8#P");
  EXPECT_EQ(record(jid).JK, 101);
  EXPECT_TRUE(appkit::read_child(edb, jid, 101, &cid, &g));
}

TEST_F(NonmGet, KeyFiveEndsTheNameFieldAsEnter) {
  // A number without an entity, then key 5 in the name field: registered.
  run("type 13\nkey 5\n", 2, 101, 1, "");
  EXPECT_EQ(key, 0);
  ASSERT_GT(jid, 0);
  EXPECT_EQ(name_of(jid), "    13#");
}

TEST_F(NonmGet, TheRangeWindowsEndKeysCancel) {
  file(1, 1, 0, "    5#A");
  for (const char* end : {"key 5\n", "key 8\n"}) {
    // 5 with the range key, the second field left with the end key: no
    // range, the field asked again (the script then ends it).
    run((std::string("type \"5\" 18\n") + end).c_str(), 2, 101, 1, "");
    EXPECT_EQ(jid, 0) << end;
    EXPECT_EQ(key, 7) << end;
  }
  // From a named field both range fields start with its name part: key 7
  // cancels all the same, the name is not taken for a range of itself.
  run("key 18\nkey 7\n", 2, 101, 1, "    5#A");
  EXPECT_EQ(jid, 0);
  EXPECT_EQ(key, 7);
}

}  // namespace
