// The relational-database link: the declared structures, the wrappers over
// a link to the server in process, and JOS_LINK starting "A:RELSTOR.EXE".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/rdb.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using road::JOSDRCMN;

std::string str(const std::string& s) { return std::string(1, char(s.size())) + s; }
const uint8_t* u(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

class RdbLink : public ::testing::Test {
 protected:
  void SetUp() override { road::rdb_reset(); }
  void TearDown() override {
    road::rdb_reset();
    nubex::unregister_server(relstor::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

TEST_F(RdbLink, DeclaredStructures) {
  road::SET_RDB_STRUTURE();
  const auto& s = JOSDRCMN.structures;
  const int16_t counts[5] = {10, 24, 15, 16, 3};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.counts[k], counts[k]) << k;
  // "測点数": six bytes, blank padded to ten with the length byte 10.
  EXPECT_EQ(s.fields[0][1].name[0], 10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.fields[0][1].name + 1), 10),
            std::string("測点数") + "    ");
  EXPECT_EQ(s.fields[1][6].type, 'L');
  EXPECT_EQ(s.fields[1][18].width, 7);  // the return run's back sight
  EXPECT_EQ(s.fields[3][7].decimals, 6);
  EXPECT_EQ(s.fields[4][2].width, 62);
  // Descriptors beyond a count are left as they are.
  EXPECT_EQ(s.fields[4][3].type, 0);
}

TEST_F(RdbLink, WrappersOverTheLink) {
  nubex::register_server(relstor::kServerName, relstor::make_server());
  road::JOS_LINK();
  ASSERT_TRUE(JOSDRCMN.linked);
  TCB& l = JOSDRCMN.link;
  int32_t st = -1, t = 0, rec = 0, count = 0;
  const std::string name = str("B:\\SOJRSN00.DBF");
  road::RDBC_CREATE(l, 3, JOSDRCMN.structures.fields[4], u(name), st);
  ASSERT_EQ(st, 0);
  road::RDBC_OPEN(l, u(name), t, st);
  ASSERT_EQ(st, 0);
  uint8_t row[512];
  for (int i = 1; i <= 2; ++i) {
    std::memset(row, ' ', sizeof row);
    const std::string text = "   7   " + std::to_string(i);
    std::memcpy(row, text.data(), text.size());
    road::RDBC_APPEND(l, int16_t(t), rec, row, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rec, i);
  }
  road::RDBC_TOP(l, int16_t(t), 0, rec, st);
  EXPECT_EQ(rec, 1);
  road::RDBC_SKIP(l, int16_t(t), 0, 2, rec, st);
  EXPECT_EQ(st, 9);  // past the last record
  road::RDBC_COUNT(l, int16_t(t), count, st);
  EXPECT_EQ(count, 2);
  road::RDB_FIELD fields[32] = {};
  road::RDBC_STRUCTURE(l, int16_t(t), count, fields, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(fields[2].width, 62);

  // Linking again runs the whole sequence; one unlink ends the link, and a
  // request after it fails instead of reading the last reply.
  road::JOS_LINK();
  road::JOS_UNLINK();
  EXPECT_FALSE(JOSDRCMN.linked);
  road::JOS_UNLINK();  // nothing
  road::RDBC_COUNT(l, int16_t(t), count, st);
  EXPECT_EQ(st, -1);
}

TEST_F(RdbLink, StartsTheServerProgram) {
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  road::JOS_LINK();
  int32_t st = -1;
  const std::string name = str("B:\\FXJDAT00.DBF");
  road::RDBC_CREATE(JOSDRCMN.link, 3, JOSDRCMN.structures.fields[4], u(name), st);
  EXPECT_EQ(st, 0);
  road::JOS_UNLINK();
  TCB probe{};
  EXPECT_EQ(SRVLNKC(&probe, relstor::kServerName), 2);
}

}  // namespace
