// Main module of the survey text editor: the command's start and end, the
// condition file "SVTXEDIT.INF" and its folder.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "flsvcli/flsvcli.h"
#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "svtxedit.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/survey.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

int32_t part_no = 0;
double angle = 0.0;
double leader_length = 3.0;
bool word_active = true;
// The drawing's leader kind and line-end kind before the editor started.
int32_t saved_leader_kind = 0;
int32_t saved_line_end_kind = 0;

std::string inf_name() {
  uint8_t folder[81] = {};
  FLSVCSTT();
  ZGETSPED(folder);
  FLSVCEND();
  std::string name(qor::pstr_view(folder));
  name += "SVTXEDIT.INF";
  return name.substr(0, qor::safe_cut(name, 80));
}

}  // namespace

extern "C" {

int32_t ZGETSPED(uint8_t* folder80) {
  uint8_t dir[81] = {};
  const int32_t rc = ZGET_DIR(1, 2, dir);
  std::string path(qor::pstr_view(dir));
  path += '\\';
  qor::pstr_set(folder80, path.substr(0, qor::safe_cut(path, 80)), 80);
  return rc;
}

void SVY_INIT(double* a, double* length, bool* word) {
  GET_DRAGOUT_MODE(&saved_leader_kind);
  uint8_t b = 0;
  GET_MODE_INF(DBCB, 770, &b, 1);
  saved_line_end_kind = b;
  std::string bytes;
  qor::HostPath p = qor::host_path(inf_name());
  bool found = false;
  if (p.ok()) {
    std::ifstream in(p.path, std::ios::binary);
    if (in) {
      found = true;
      // One record is read; whatever follows it is not.
      bytes.resize(sizeof(SVTX_INF));
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      bytes.resize(static_cast<size_t>(in.gcount()));
    }
  }
  const svtx::Settings s =
      svtx::parse_inf(reinterpret_cast<const uint8_t*>(bytes.data()), found ? bytes.size() : 0);
  *a = s.angle;
  *length = s.leader_length;
  *word = s.word_active;
  SET_DRAGOUT_MODE(s.leader_kind);
  if (s.line_end_kind >= 0) SET_DRAGOUTLINE_MODE(s.line_end_kind);
  PUT_TRINO_MODE(s.trino_mode);
  PUT_TEN_MODE(s.ten_mode);
  PUT_ROLLING_MODE(s.rolling_mode);
  SET_OFFSET(s.offset1, 1);
  SET_OFFSET(s.offset2, 2);
}

int32_t SVY_FINISH(double* a, double* length, bool* word) {
  svtx::Settings s;
  s.angle = *a;
  s.leader_length = *length;
  s.word_active = *word;
  GET_TRINO_MODE(&s.trino_mode);
  GET_TEN_MODE(&s.ten_mode);
  GET_ROLLING_MODE(&s.rolling_mode);
  GET_DRAGOUT_MODE(&s.leader_kind);
  uint8_t b = 0;
  GET_MODE_INF(DBCB, 770, &b, 1);
  s.line_end_kind = b;
  GET_OFFSET(&s.offset1, 1);
  GET_OFFSET(&s.offset2, 2);
  const SVTX_INF rec = svtx::make_inf(s);
  int32_t rc = 1;
  qor::HostPath p = qor::host_path(inf_name());
  if (p.ok()) {
    if (qor::replace_whole(p.path, std::string_view(reinterpret_cast<const char*>(&rec), sizeof rec), ".new"))
      rc = 0;
  }
  SET_DRAGOUT_MODE(saved_leader_kind);
  SET_DRAGOUTLINE_MODE(saved_line_end_kind);
  svtx::END_KSN_CALC2();
  return rc;
}

void COMMAND() {
  Vok_START();
  SET_DBCB(DBCB);
  EFADB_LNK(EDB);  // starts the figure database on the same block
  SET_EDB(EDB);
  // SET_DB_STT.
  STT_LNKDB_NM(DBCB, qor::PStr("****************").raw());
  SET_EORZ(101);
  SET_SORM(1);
  SKA_GET_CUR_SENCE(DBCB);
  SKA_SET_SENCE(DBCB, 0, 0);
  PUT_SVY_MODE(1);
  DRAG_LINE_TOKUJI_SET();
  OFFSET_INIT();
  REP_CMD_PARTNO(&part_no);
  INIT_SET_HEAD();
  if (part_no == 0) {
    SVY_INIT(&angle, &leader_length, &word_active);
    MAINDSP1(&angle, &leader_length, &word_active);
  } else {
    SVY_DRAGOUT_LINE_INPUT_LOOP();
  }
}

void CANCELAF() {
  // Settings that could not be kept are said in the error window, and the
  // run ends with a failure; a condition file there was stays as it was.
  if (part_no == 0 && SVY_FINISH(&angle, &leader_length, &word_active) != 0) {
    APERROR(1, qor::PStr("条件ファイル " + inf_name() + " が書き込めません。").raw());
    TASK_END_CODE(1);
  }
  // SET_DB_END.
  END_LNKDB(DBCB);
  CLEAR_SET_HEAD();
  SKA_RTN_CUR_SENCE(DBCB);
  EFADB_UNLNK(EDB);
  Vok_END();
}

}  // extern "C"
