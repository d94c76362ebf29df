// The run: arguments, parameter file, printing sheet and device ledger,
// the page bitmap's header, the colour pass, then the tiles.
#include "run.h"

#include <strings.h>

#include <cstdio>
#include <string>

#include "prntools/colour_split.h"
#include "prntools/prntools.h"
#include "prntools/stop_state.h"
#include "qcore/paths.h"
#include "qcore/same_file.h"
#include "qcore/terminal.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y1idbx/y1idbx.h"

namespace prnrastr {

// Checks the inputs of one run, then builds the page tile by tile: each tile gets a white memory
// bitmap, the texts of every colour are drawn into it, and it is pasted into the page bitmap. run
// validates the arguments and owns the release of the colour table and the stop state; run_job
// opens what the tiles need and closes it again. The steps share one RasterJob, whose page header,
// device id, colours and current tile must be filled before tiles and write_tile read them.
// Failures travel back as return codes after one message.
void message_box(const std::string& caption, const std::string& text) {
  // What would have been a message box under its caption, at most 511
  // bytes of text.
  const std::string line = caption + ": " + text.substr(0, qor::safe_cut(text, 511));
  TqdTrace("PRNRASTR %s", line.c_str());
  std::fprintf(stderr, "%s\n", qor::terminal_text(line).c_str());
}

void message(const std::string& text) { message_box("ｱｳﾄﾗｲﾝ･ﾌｫﾝﾄ", text); }

// The tile bitmap: the page's header at the tile's size and depth, the
// colours of the run and white in its table, filled with white. Its used
// and important colour counts are the n + 1 entries whatever the depth (a
// 24-bit tile's table stays unfilled).
TqdMemBitmap* make_tile(const RasterJob& job, int32_t n) {
  // The table holds the n colours first and white straight after them. With n = 3, entries 0 to 2
  // are colours 1 to 3, entry 3 is white and the counts are 4. With n = 0, entry 0 is black, entry
  // 1 white and the counts are 2.
  TqdBmpDesc d{};
  d.header = job.page;
  d.header.size = 40;
  d.header.width = job.tile.width;
  d.header.height = job.tile.height;
  d.header.planes = 1;
  d.header.bit_count = static_cast<uint16_t>(job.tile.bits);
  d.header.compression = 0;
  d.header.image_size = 0;
  int32_t k = (n < 1 ? 1 : n) + 1;
  d.header.clr_used = d.header.clr_important = static_cast<uint32_t>(k);
  if (job.tile.bits <= 8) {
    for (int32_t j = 0; j < n && j < 255; ++j) {
      uint8_t rgb[3];
      TqdClr_TableColour(job.colours, j + 1, rgb);
      // TqdClr_TableColour counts colours from 1 and gives red first, while a bitmap table entry
      // starts with blue, hence the shifted index and the swapped order.
      d.table[j] = {rgb[2], rgb[1], rgb[0], 0};
    }
    d.table[n < 1 ? 1 : n] = {255, 255, 255, 0};
    if (n < 1) d.table[0] = {0, 0, 0, 0};
  }
  TqdMemBitmap* tile = nullptr;
  if (TqdBmp_CreateMem(&d, &tile) != 0) return nullptr;
  TqdBmp_FillMem(tile, 255, 255, 255);
  return tile;
}

namespace {

// Writes the tile into the page bitmap: 0 done (or skipped on a stop),
// else the paste's code.
int32_t write_tile(RasterJob& job, TqdMemBitmap* tile) {
  // Since a stop answers 0, the loop in tiles does not end here: later tiles are still drawn, and
  // the run can finish with 0.
  if (TqdState_StopGet(job.device_id)) return 0;
  const int32_t m = job.tile.margin;
  const TqdPoint pos{job.c * kTqdTileSide, job.r * kTqdTileSide};
  const TqdRgbQuad white{255, 255, 255, 0};
  int32_t rc;
  // Mode 1 goes through a temporary file, and its source square starts at the tile's margin: with
  // a margin of 8 it starts at pixel 8 in both directions. The other modes paste straight from
  // memory, from pixel 0. The target position is the same for both.
  if (job.params.mode != 1) {
    const TqdPoint from{0, 0}, to{kTqdTileSide - 1, kTqdTileSide - 1};
    int32_t entries = TqdBmp_TableEntries(&tile->desc);
    rc = TqdBmp_PasteMem(job.params.bitmap, &pos, tile, &from, &to, &white, entries > 0 ? tile->desc.table : nullptr,
                         entries);
  } else {
    char oln[260] = {};
    if (TqdSplit_TempFile(".OLN", oln) != 1) return -9400;
    rc = TqdBmp_WriteFile(&tile->desc, tile->bits, oln);
    if (rc == 0) {
      const TqdPoint from{m, m}, to{kTqdTileSide + m - 1, kTqdTileSide + m - 1};
      rc = TqdSplit_Paste(job.params.bitmap, &pos, oln, &from, &to, 1.0, 1.0, 0x00FFFFFF, &job.params.pass);
    }
    // The temporary file is removed whether the write and the paste succeeded or not.
    qor::HostPath hp = qor::host_path(oln);
    if (hp.ok()) std::remove(hp.path.c_str());
  }
  // These three codes count as done, so they don't end the run with 99.
  if (rc == -9309 || rc == -9131 || rc == -9130) rc = 0;
  return rc;
}

int32_t tiles(RasterJob& job) {
  int32_t across = 0, down = 0;
  TqdRaster_TileCounts(job.page.width, job.page.height, &across, &down);
  const int32_t n = TqdClr_TableCount(job.colours);
  bool written = false;
  for (job.r = 0; job.r < down; ++job.r) {
    for (job.c = 0; job.c < across; ++job.c) {
      // The plan depends on the current column and row and must come before make_tile, which takes
      // its size and depth from job.tile.
      TqdRaster_TilePlan(job.page.width, job.page.height, job.c, job.r, job.params.mode, n, &job.tile);
      TqdMemBitmap* tile = make_tile(job, n);
      if (!tile) {
        message("作業領域の取得に失敗しました");
        return -1;
      }
      // Colours count from 1, as in the colour table.
      for (int32_t i = 1; i <= n; ++i)
        if (draw_texts(&job, tile, i)) written = true;
      if (written) {
        int32_t rc = write_tile(job, tile);
        if (rc != 0) {
          TqdBmp_DeleteMem(tile);
          message("ビットマップの貼り付けに失敗しました ｴﾗｰｺｰﾄﾞ = " + std::to_string(rc));
          return 99;
        }
      }
      TqdBmp_DeleteMem(tile);
    }
  }
  return 0;
}

int run_job(RasterJob& job) {
  TqdRaster_ReadParams(job.params_path.c_str(), &job.params);
  // The page bitmap is written: it must be none of the files read.
  for (const std::string* in : {&job.database, &job.params_path, &job.sheet_path})
    if (job.params.bitmap[0] != 0 && qor::same_file(job.params.bitmap, *in)) {
      message(std::string("出力ビットマップが入力ファイルと同じです [") + job.params.bitmap + "] [" + *in + "]");
      return kOutputIsInput;
    }
  if (!TqdPrn_QueryPrintingSheet(job.sheet_path.c_str(), job.sheet)) {
    message("印刷シートを読み取れません [" + job.sheet_path + "]");
    return 5;
  }
  job.device_id = TqdPrn_DeviceId(job.sheet);
  if (!TqdPrn_DeviceRead(job.device_id, job.ledger)) {
    message("装置台帳の読み取りに失敗しました");
    return -1;
  }
  TqdBmpDesc page{};
  if (job.params.bitmap[0] == 0 || TqdBmp_ReadDesc(job.params.bitmap, &page) != 0) {
    message(std::string("出力ビットマップを読み取れません [") + job.params.bitmap + "]");
    return 4;
  }
  job.page = page.header;
  TqdBmp_WorkResolution(&page, &job.x_pels, &job.y_pels);
  colour_pass(&job);
  // Asked only after the colour pass, which therefore also runs for a sheet without raster text.
  if (!TqdPrn_RasterTextOn(job.sheet)) return 0;

  ODBX_DLL_INIT();
  if (ODB_OPEN_forREAD(job.database.c_str()) != 0) {
    ODBX_DLL_FIN();
    message("印刷データベースを開けません [" + job.database + "]");
    return 9999;
  }
  job.measured_layout = ODB_Get_PDBHeadInfo(0) != 0;
  char level[64] = {};
  OGET_EXTEND_LEVEL(0, level);
  job.installed_check = strcasecmp(level, "STEP") == 0;
  TqdFont_CacheOpen();
  // The result is kept so that the font cache and the database are closed after a failed tile too.
  int32_t result = tiles(job);
  TqdFont_CacheClose();
  ODB_CLOSE();
  ODBX_DLL_FIN();
  return result;
}

}  // namespace

int run(const std::vector<std::string>& args) {
  if (args.size() < 3) {
    qor::usage_error("PRNRASTR", "a print database, a parameter file and a printing sheet are wanted");
    return 1;
  }
  // Arguments after the third are ignored.
  for (int k = 0; k < 3; ++k)
    if (!TqdDos_FileExists(args[static_cast<size_t>(k)].c_str())) {
      message("ファイルがありません [" + args[static_cast<size_t>(k)] + "]");
      return 2;
    }
  if (!TqdDb_IsDraftFile(args[0].c_str(), true)) {
    message("印刷データベースではありません [" + args[0] + "]");
    return 3;
  }
  RasterJob job;
  job.database = args[0];
  job.params_path = args[1];
  job.sheet_path = args[2];
  TqdState_StopGetInit();
  // run_job returns on every failure instead of exiting, so the two releases below run in each
  // case.
  int result = run_job(job);
  TqdClr_TableFree(job.colours);
  TqdState_Release();
  return result;
}

}  // namespace prnrastr
