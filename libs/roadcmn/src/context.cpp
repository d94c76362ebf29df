// System-id check, end under a wrong system, program-number switch, the
// road-system check of the drawing and the element writer.
#include "roadcmn/context.h"

#include <cstdlib>
#include <string>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/cad_modes.h"
#include "y4dbcal/y4dbcal.h"
#include "y4gr_zus/y4gr_zus.h"
#include "y4nubexd/y4nubexd.h"
#include "y4roadap/y4roadap.h"

namespace road {
namespace {

constexpr int32_t kProgramNo = 16368;
constexpr int32_t kProgramNoShown = 16374;
constexpr int32_t kProgramNoOther = 16370;
constexpr int16_t kCommandRunning = 10000;
constexpr int16_t kRoadRunning = 20000;
constexpr int32_t kSystemCodeSlot = 0xF800;
constexpr int16_t kEndNotice = 40;

bool g_switched = false;

int16_t word_at(int32_t offset) {
  uint8_t b[2] = {};
  AP_COM_AREA_GET(0, offset, b, 2);
  return qor::ld_i16(b);
}

void set_word(int32_t offset, int16_t value) {
  uint8_t b[2];
  qor::st_i16(b, value);
  AP_COM_AREA_PUT(0, offset, b, 2);
}

}  // namespace

const char* system_id_message(int32_t expected) {
  switch (expected) {
    case 1: return " 配筋図ＣＡＤシステムのメニューを起動してください。";
    case 2: return " 横断図ＣＡＤシステム条件が設定されていません。";
    case 3: return " 縦断図ＣＡＤシステム条件が設定されていません。";
    case 4: return " 現況図ＣＡＤシステム条件が設定されていません。";
    case 5: return " 建物ＣＡＤシステム条件が設定されていません。";
    case 11: return " 縦横断測量ＣＡＤシステム条件が設定されていません。";
    case 12: return " メインメニューを起動して下さい。";
    case 13: return " 下水道縦断図ＣＡＤシステム条件が設定されていません。";
    default: return "    ＣＡＤシステム条件設定されていません。";
  }
}

bool SYSTEM_ID_CHK(int32_t area, int32_t offset, int32_t expected) {
  uint8_t field[32] = {};
  AP_COM_AREA_GET(area, offset, field, 32);
  int32_t id = field[0];
  if (expected == 1 && id == 12) id = 1;
  if (id == expected) return true;
  ERRDISP(qor::PStr(system_id_message(expected)).raw());
  return false;
}

bool SSYSTEM_ID_CHK(int32_t) { return SYSTEM_ID_CHK(kSurveySystemArea, kSurveySystemOffset, kSurveySystemId); }
bool RSYSTEM_ID_CHK() { return SYSTEM_ID_CHK(kRoadSystemArea, kRoadSystemOffset, kRoadSystemId); }

void CSYS_END() {
  TCB link{};
  uint8_t notice[2];
  qor::st_i16(notice, kEndNotice);
  SRVLNK2(&link, "Nubex   ");
  C_SEND(&link, notice, 2);
  TERMNATE();
  // The program did not run: a failure code, never a success.
  std::exit(kSystemCheckExit);
}

void PUSH_PGMNO() {
  DB_BLOCK_START(DBCB);
  g_switched = word_at(kProgramNo) == kCommandRunning;
  if (g_switched) set_word(kProgramNo, kRoadRunning);
}

void POP_PGMNO() {
  DB_BLOCK_END(DBCB);
  if (!g_switched) return;
  g_switched = false;
  set_word(kProgramNo, kCommandRunning);
  int16_t shown = word_at(kProgramNoShown);
  if (shown == kCommandRunning) shown = word_at(kProgramNoOther);
  MSG_STR(qor::PStr(std::to_string(shown)).raw());
}

void ZUMEN_CHK() {
  uint8_t b[2] = {};
  SYS_MEM_GET(kSystemCodeSlot, b, 2);
  int16_t kind = 0;
  SYSTEM_KBN(qor::ld_i16(b), &kind);
  switch (kind) {
    case 1: NBXROADD_CHK(DBCB, 1); break;
    case 2: NBXROADD_CHK(DBCB, 0); break;
    case 3: NBXROADP_CHK(DBCB); break;
    case 4: NBXROADS_CHK(DBCB); break;
    default: break;
  }
}

uint8_t DB_PUTF(uint8_t* dbcb, void* element, int16_t length) {
  if (element != nullptr && length >= 6) {
    auto* e = static_cast<uint8_t*>(element);
    const int16_t kind = qor::ld_i16(e);
    if ((kind >= 1 && kind <= 12) || (kind >= 15 && kind <= 18)) qor::st_i16(e + 4, MR_CURRENT_LEAF());
  }
  return DB_PUT(dbcb, element, length);
}

}  // namespace road
