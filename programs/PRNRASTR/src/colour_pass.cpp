// The colour pass: one walk over the print database that finds the
// outline-font texts the printing sheet prints, their colours, and per
// colour the record numbers of its texts.
#include <cstdio>
#include <cstring>
#include <string>

#include "prntools/prntools.h"
#include "qcore/paths.h"
#include "run.h"
#include "y1idbx/y1idbx.h"
#include "y1iidl/y1iidl.h"
#include "y1iini/y1iini.h"

namespace prnrastr {

namespace {

// The per-element file of a sheet that asks for one: the print database's
// sibling ".PPP", opened for reading; null (and `failed`) when it is
// missing or cannot be opened.
FILE* open_per_element(const RasterJob& job, bool* failed) {
  *failed = false;
  if ((job.sheet[367] & 1) == 0) return nullptr;
  char ppp[260] = {};
  if (TqdDos_MakeSiblingPath(job.database.c_str(), ".PPP", ppp) != 0 || !TqdDos_FileExists(ppp)) {
    *failed = true;
    return nullptr;
  }
  qor::HostPath hp = qor::host_path(ppp);
  FILE* f = hp.ok() ? std::fopen(hp.path.c_str(), "rb") : nullptr;
  *failed = f == nullptr;
  return f;
}

}  // namespace

int32_t colour_pass(RasterJob* job) {
  if (!job) return 3;
  const uint8_t* sheet = job->sheet;
  const bool full = TqdPrn_FullColour(sheet) != 0;
  job->colours = TqdClr_TableCreate(full ? 1 : 0);
  bool failed = false;
  FILE* per_element = open_per_element(*job, &failed);
  if (failed) return 1;

  // The colour settings: full-colour rules, or the device's 15 colours.
  TqdFullColour rules{};
  TqdClr_FullDefaults(&rules);
  uint8_t table15[15][3] = {};
  int32_t count15 = 0;
  // The colour files lie in the suite's cabinet place 2. Without it the
  // 15 colours come from the sheet folder; the full-colour settings say
  // that the installation is incomplete and are read in the current folder.
  char folder[260] = {};
  const bool cabinet = TqdIni_GetVelmarCabinetDir(2, folder, sizeof folder) > 0;
  if (!cabinet && !full) TqdIni_GetSheetDir(folder, sizeof folder);
  if (!cabinet && full)
    message_box("環境情報取得失敗", "キャビネット場所記述情報の取得に失敗しました。\nインストールが正しく行なわれていません。");
  if (full && TqdClr_LoadFull(folder, job->device_id, &rules) == 1)
    message("カラー設定ファイル " + std::string(folder) + "\\H" +
            std::to_string(TqdClr_SettingsDevice(job->device_id)) + ".CLR に既定値を書き込めません。");
  else count15 = TqdClr_Load15(folder, job->device_id, table15);

  ODBX_DLL_INIT();
  if (ODB_OPEN_forREAD(job->database.c_str()) != 0) {
    ODBX_DLL_FIN();
    if (per_element) std::fclose(per_element);
    return 2;
  }
  int32_t result = 0;
  for (ODB_HEAD();; ODB_SKP()) {
    int32_t record = 0;
    if (ODB_RTN(&record) == 1) break;
    int16_t kind = 0;
    uint8_t head[6] = {};
    if (ODB_GET(&kind, 2) != 0 || ODB_GET(head, 6) != 0) continue;
    kind = static_cast<int16_t>(kind < 0 ? -kind : kind);
    if (kind != 7 && kind != 8) continue;  // only outline-font texts are selected
    int16_t attribute = 0, pen = 0, font = 0;
    std::memcpy(&attribute, head + 4, 2);
    double size = 0;
    if (OGET_ATT_SYMB(attribute, &pen, &font, &size) != 0) continue;
    if (!TqdPrn_IsOutlineFont(sheet, font)) continue;
    int32_t layer = 0;
    std::memcpy(&layer, head, 4);
    int32_t terms = Idl_RankTermsLayPenNo(sheet + 762, static_cast<int16_t>(layer & 0xFFFF), pen);
    int32_t rank = TqdPrn_PrintRank(sheet, pen, true, terms);
    if (rank <= 0) continue;
    if (per_element) {
      uint8_t rec[8];
      if (std::fseek(per_element, (static_cast<long>(record) - 1) * 8, SEEK_SET) != 0 ||
          std::fread(rec, 1, 8, per_element) != 8) {
        result = 1;
        break;
      }
    }
    uint8_t rgb[3] = {255, 255, 255};
    if (full) {
      ODB_Get_PenInfo_CL(pen, &rgb[0], &rgb[1], &rgb[2]);
      TqdClr_ApplyRule(&rules, rgb);
    } else {
      TqdClr_Colour15(table15, count15, TqdPrn_RankColourNo(sheet, rank), rgb);
    }
    TqdClr_TableAdd(job->colours, rgb, record);
  }
  ODB_CLOSE();
  ODBX_DLL_FIN();
  if (per_element) std::fclose(per_element);
  return result;
}

}  // namespace prnrastr
