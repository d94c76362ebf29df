// The system-id check and its messages, the program-number switch, the
// road-system check of the drawing, the posted message and the trace file.
#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "framework/framework.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/context.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Reads a signed 16-bit word of area 0 through a byte buffer, the counterpart of set_word.
int16_t word_at(int offset) {
  uint8_t b[2] = {};
  AP_COM_AREA_GET(0, offset, b, 2);
  return qor::ld_i16(b);
}

void set_word(int offset, int16_t v) {
  uint8_t b[2];
  qor::st_i16(b, v);
  AP_COM_AREA_PUT(0, offset, b, 2);
}

std::string posted() {
  uint8_t b[82] = {};
  SYS_MEM_GET(0xFC50, b, 82);
  return b[0] == 1 ? std::string(qor::pstr_view(b + 1)) : "<none>";
}

}  // namespace

TEST(RoadContext, SystemIds) {
  qortest::TempWorkspace ws;
  const uint8_t twelve = 12;
  AP_COM_AREA_PUT(1, 200, &twelve, 1);
  EXPECT_TRUE(road::SYSTEM_ID_CHK(1, 200, 1));  // 12 passes for 1
  EXPECT_TRUE(road::SYSTEM_ID_CHK(1, 200, 12));
  EXPECT_FALSE(road::SYSTEM_ID_CHK(1, 200, 15));
  EXPECT_STREQ(road::system_id_message(15), "    ＣＡＤシステム条件設定されていません。");
  EXPECT_STREQ(road::system_id_message(11), " 縦横断測量ＣＡＤシステム条件が設定されていません。");
}

TEST(RoadContext, ProgramNumberSwitch) {
  qortest::TempWorkspace ws;
  // PUSH_PGMNO turns the 10000 at 16368 into 20000, and POP_PGMNO puts it back and posts the
  // number at 16370, here 8642.
  set_word(16368, 10000);
  set_word(16374, 10000);
  set_word(16370, 8642);
  road::PUSH_PGMNO();
  EXPECT_EQ(word_at(16368), 20000);
  road::POP_PGMNO();
  EXPECT_EQ(word_at(16368), 10000);
  EXPECT_EQ(posted(), "8642");

  // Already switched: nothing changes and no number is shown.
  uint8_t clear[82] = {};
  // Clears the flag left by the first half; without this posted() would still return 8642 and hide
  // whether the second POP_PGMNO posts anything.
  SYS_MEM_PUT(0xFC50, clear, 82);
  set_word(16368, 20000);
  road::PUSH_PGMNO();
  road::POP_PGMNO();
  EXPECT_EQ(word_at(16368), 20000);
  EXPECT_EQ(posted(), "<none>");
  road::MSG_STR(qor::PStr("").raw());
  EXPECT_EQ(posted(), "");
}

TEST(RoadContext, DrawingCheckBySystemKind) {
  qortest::TempWorkspace ws;
  const std::string key = std::string(qor::reg::kQorKey) + "\\QorROAD";
  ASSERT_TRUE(qor::reg::set_dword(qor::reg::Hive::LocalMachine, key, "SYSTEMKBN31", 2));
  ASSERT_TRUE(qor::reg::set_dword(qor::reg::Hive::LocalMachine, key, "SYSTEMKBN32", 4));
  uint8_t code[2];
  // Three calls leave two log lines: codes 31 and 32 have a SYSTEMKBN value set above, 33 has
  // none.
  for (int16_t c : {31, 32, 33}) {
    qor::st_i16(code, c);
    SYS_MEM_PUT(0xF800, code, 2);
    road::ZUMEN_CHK();
  }
  EXPECT_EQ(qortest::read_file(qor::run_log_path("y4roadap.log")),
            "NBXROADD_CHK 0 -> 0\nNBXROADS_CHK -> 0\n");
}

TEST(RoadContext, TraceLines) {
  qortest::TempWorkspace ws;
  road::DEBUG2(qor::PStr("開始").raw());
  road::DEBUG2_INT(qor::PStr("count=").raw(), -12);
  // Each call adds one line ended by CR LF, with the number placed directly after its text.
  EXPECT_EQ(qortest::read_file(qor::host_path("ApLog.Log").path), "開始\r\ncount=-12\r\n");
}

TEST(RoadContext, ElementWriterStampsTheCurrentLeaf) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(DB_OPEN_LONG(DBCB, "B:\\LEAF.DRW"), 0);
  // MR_CURRENT_LEAF takes the leaf from mode item 514 of the open drawing, so the drawing has to
  // be opened first.
  const int16_t leaf = 7;
  ASSERT_EQ(PUT_MODE_INF(DBCB, 514, &leaf, 2), 0);
  EXPECT_EQ(road::MR_CURRENT_LEAF(), 7);
  for (auto [kind, stamped] : {std::pair<int16_t, bool>{1, true}, {12, true}, {13, false},
                               {14, false}, {15, true}, {18, true}, {19, false}}) {
    uint8_t element[300] = {};
    qor::st_i16(element, kind);
    // A leaf of 3 differs from the current 7, so a stamp is visible. DB_PUTF writes it into the
    // caller's own buffer: kinds 1, 12, 15 and 18 come back with 7, while 13, 14 and 19 keep 3.
    qor::st_i16(element + 4, 3);
    DB_EOF(DBCB);
    road::DB_PUTF(DBCB, element, sizeof element);
    EXPECT_EQ(qor::ld_i16(element + 4), stamped ? 7 : 3) << kind;
  }
  DB_CLOSE(DBCB);
}
