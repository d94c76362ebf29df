// The DXF writer's driver and its export.
#include "dxfout/driver.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/checks.h"
#include "core/dwg_convert.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/shape_io.h"
#include "core/workfile.h"
#include "dxfout/clothoid.h"
#include "dxfout/cstring.h"
#include "dxfout/dims.h"
#include "dxfout/fills.h"
#include "dxfout/join.h"
#include "dxfout/lsymbol.h"
#include "dxfout/output.h"
#include "dxfout/symblocks.h"
#include "dxfout/tables.h"
#include "dxfout/texts.h"
#include "qcore/text.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4prmbrk/y4prmbrk.h"

namespace cnvrtr::dxfout {

namespace {

// Kinds that reach the entity writers; the others are counted.
bool geometric(int kind) {
  // A false answer does not drop the element: DB_READ_MAIN then tries its own branches for placed
  // elements, fills, kind 18 and the dimensions of kinds 11 and 12.
  switch (kind) {
    case 1: case 2: case 3: case 4: case 6: case 10: case 17: case 26: case 27: return true;
    default: return false;
  }
}

// The map is ordered, so the log gets one message per kind in ascending kind number, and nothing
// at all when no element was left out.
void log_left_out(const std::map<int, int32_t>& counts) {
  for (const auto& [kind, n] : counts) {
    qor::PStr msg(left_out_message(kind, n));
    LOGOUT(kLogKindsLeftOut, msg.raw());
  }
}

// Whether the drawing has a record of layer `n` (layer 0 always counts as
// one), asked once per layer.
bool has_layer_record(uint8_t* dbcb, int n, std::vector<int8_t>& known) {
  // The caller must have checked that n lies in 0 to 999, because n indexes `known` directly
  // below.
  if (n == 0) return true;
  // An entry of `known` has three states: 0 is not asked yet, 1 has a record, -1 has none. Storing
  // -1 rather than 0 is what keeps a missing layer from being asked again.
  int8_t& k = known[static_cast<size_t>(n)];
  if (k == 0) {
    qor::PStr name;
    // st starts at -1, so only an explicit 0 from REP_LAYER counts as a record.
    int16_t v1 = 0, v2 = 0, st = -1;
    uint8_t block72[72] = {};
    REP_LAYER(dbcb, static_cast<int16_t>(n), name.raw(), &v1, &v2, block72, &st);
    k = st == 0 ? 1 : -1;
  }
  return k > 0;
}

// DB_READ_MAIN: every element of a listed layer to its writer. An element
// of a layer without a record is counted for the log.
void DB_READ_MAIN(uint8_t* dbcb, const std::bitset<1000>& layers, int32_t prm_max, int32_t& rtn) {
  std::map<int, int32_t> counts;
  int32_t no_record = 0;
  std::vector<int8_t> known(1000, 0);
  // No percentage equals -1, so the first one, even 0, is displayed.
  int32_t last = -1;
  USYMBOL_INIT();
  LSYMBOL_INIT();
  for (int32_t cnt = 1; cnt <= prm_max; ++cnt) {
    // The seek answers what DB_RTN would: 0 on a live element.
    if (DB_SEEK(dbcb, cnt) == 0) {
      // A fresh zeroed record per element keeps fields of the previous one from showing through.
      shape w{};
      if (DB_READ_EX(dbcb, &w) == 0) {
        const int lay = w.point.layno;
        const int kind = w.prm_kind;
        // The range checks come first because both the bitset test and the lookup need an index
        // below 1000. A layer in the set is not looked up; one that has a record but is not in the
        // set is passed over without being counted.
        if (lay >= 0 && lay < 1000 && !layers.test(static_cast<size_t>(lay)) && !has_layer_record(dbcb, lay, known))
          ++no_record;
        if (lay >= 0 && lay < 1000 && layers.test(static_cast<size_t>(lay))) {
          if (geometric(kind)) {
            int32_t rc = 0;
            // write_lsymbol_line is tried only when write_entity declines, and the kind is counted
            // only when both do. The rc of each branch stays local: the output layer itself holds
            // on to the first write failure.
            if (!write_entity(dbcb, w, rc) && !write_lsymbol_line(dbcb, w, rc)) ++counts[kind];
          } else if (kind == 7 || kind == 8 || kind == 9 || kind == 19) {
            int32_t rc = 0;
            write_placed(dbcb, w, rc);
          } else if (kind == kKindFill) {
            // Fills go out as HATCH in AC1014 only; those left out are
            // counted in every version.
            int32_t rc = 0;
            if (!write_fill_entity(dbcb, w.fill, rc)) ++counts[kind];
          } else if (kind == 18) {
            int32_t rc = 0;
            CHANGE_PKD_CLOTHOID(dbcb, w.clothoid, 6, rc);
          } else if (kind == 11 || kind == 12) {
            // A DIMENSION of its block, or plain entities when the kind's
            // switch asks for it.
            int32_t rc = 0;
            // The switch is asked per kind, so dimensions of kind 11 can go out plain while those
            // of kind 12 stay blocks, or the reverse.
            const bool plain = GETENTITIEDXFOUTJOKEN(kind) != 0;
            if (kind == 11 && plain) CHANGE_PKD_MEASURE(dbcb, w.measure, false, rc);
            else if (kind == 11) PKD_SZLINE_PUT(dbcb, w.measure, rc);
            else if (plain) CHANGE_PKD_AMEASURE(dbcb, w.ameasure, false, rc);
            else PKD_CSZLINE_PUT(dbcb, w.ameasure, rc);
          }
        }
      }
    }
    if (PROCESSDISPLAY()) {
      // Rounding limits the display to one message per percent. With prm_max 300, element 1 gives
      // 0.33 and shows 0, element 2 gives 0.67 and shows 1, and element 3 gives 1 and shows
      // nothing new.
      const auto per = static_cast<int32_t>(std::lround(100.0 * cnt / prm_max));
      if (per != last) {
        last = per;
        PROCESSMESSAGEDISPLAY(per);
      }
    }
  }
  USYMBOL_FINISH();
  LSYMBOL_FINISH();
  log_left_out(counts);
  if (no_record > 0) {
    qor::PStr msg(no_layer_record_message(no_record));
    LOGOUT(kLogNoLayerRecord, msg.raw());
  }
  (void)rtn;
}

void delete_file(const std::string& suite) {
  // An empty name stands for a file that was never made, such as the DWG of a run that only wants
  // DXF.
  if (suite.empty()) return;
  qor::PStr n(suite);
  if (L_FSTAT(n.raw())) FILEDEL(n.raw());
}

}  // namespace

std::string temp_dxf_name() {
  qor::PStr dir;
  // The folder text is joined to the file name as it stands, with no separator added here.
  TEMPDIRECTORYGET(dir.raw());
  return dir.str() + "########.DXF";
}

std::bitset<1000> YUUKOU_LAYER_SET(uint8_t* dbcb) {
  std::bitset<1000> set;
  // Without a drawing open in the host the display state is never asked, and layer 0 is set
  // unconditionally.
  const bool host = CURRENTDRAFTOK();
  auto shown = [&](int16_t lay) {
    int16_t st = 0;
    GET_LAY_DISP(dbcb, lay, &st);
    return st == 1;
  };
  if (!host || shown(0)) set.set(0);
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  // The second bound protects the bitset, which has room for layers 0 to 999 only, whatever
  // MAX_LAYER answers.
  for (int16_t n = 1; n <= max && n < 1000; ++n) {
    qor::PStr name;
    int16_t v1 = 0, v2 = 0, st = -1;
    uint8_t block72[72] = {};
    REP_LAYER(dbcb, n, name.raw(), &v1, &v2, block72, &st);
    if (st == 0 && (!host || shown(n))) set.set(static_cast<size_t>(n));
  }
  return set;
}

void DXFOUTCONVERTSUB(uint8_t* dbcb, const std::string& fnam, int32_t coord_mode, int32_t& rtn) {
  rtn = 0;
  DXF_BUFF_INIT();
  CSTRINGBLOCKINIT();
  DIMENSIONBLOCKINIT();
  DXFOUTJOKENSET(dbcb);
  // The layer set is fixed once, before any section is written, so the whole run works from the
  // same choice.
  const std::bitset<1000> layers = YUUKOU_LAYER_SET(dbcb);
  int32_t rc = 0;
  PUT_SRV_INIT(coord_mode, rc);
  keep_failure(rtn, rc);
  // The hold spans all sections and the join; it is released below, on the single way out of this
  // function.
  hold_layer_names(true);
  const int ver = GETDXFVERSION();
  // The loop relies on the section constants being consecutive from HEADERS to OBJECTS. A section
  // without a case of its own is still opened and closed.
  for (int section = HEADERS; section <= OBJECTS; ++section) {
    rc = 0;
    DXF_FILE_SECTION_WRITE_START(rc, section);
    if (rc != 0) {
      // The section is lost: the run fails, the other sections still go.
      keep_failure(rtn, rc);
      DXF_FILE_WRITE_END(rc);
      continue;
    }
    switch (section) {
      case HEADERS: HEADER_DRFINF_PUT(dbcb, rc); break;
      case TABLES:
        TABLE_LAYER_PUT(dbcb, rc);
        TABLE_STYLE_PUT(dbcb, rc);
        if (ver > kAC1009) TABLE_R13JINFO_PUT(rc);
        break;
      case ENTITIES: {
        const int32_t mask = GETENTITIEDXFOUTJOKEN(11) != 0
                                 ? kPrmBrkInserts | kPrmBrkDimensions | kPrmBrkArrowLines | kPrmBrkPaintAreas
                                 : kPrmBrkInserts | kPrmBrkPaintAreas;
        DB_PRM_BREAKDOWN_MASK(dbcb, 2, mask);
        // The end is looked up only after the breakdown, so the count fits the drawing as the
        // breakdown leaves it. DB_RTN at the end answers the number after the last element: 501
        // means elements 1 to 500, hence next - 1. DB_HEAD then rewinds for the reading.
        DB_EOF(dbcb);
        int32_t next = 0;
        DB_RTN(dbcb, &next);
        DB_HEAD(dbcb);
        DB_READ_MAIN(dbcb, layers, next - 1, rc);
        break;
      }
      case OBJECTS:
        if (ver > kAC1009) TABLE_OBJECT_PUT(rc);
        break;
      default: break;
    }
    DXF_FILE_WRITE_END(rc);
    keep_failure(rtn, rc);
  }
  rc = 0;
  // The join runs even when a section failed; the caller looks at rtn before it uses the file.
  DXF_FILE_SECTION_CAT(dbcb, fnam, rc);
  keep_failure(rtn, rc);
  // A join that stopped early leaves work files: none outlives the run.
  for (int section = HEADERS; section <= OBJECTS; ++section) delete_file(GET_SECTION_FNAM(section));
  hold_layer_names(false);
  CSTRINGBLOCKFINISH();
  DIMENSIONBLOCKFINISH();
  DXF_BUFF_FINISH();
}

}  // namespace cnvrtr::dxfout

CNVRTR_EXPORT void DXFOUTCONVERTMAIN(uint8_t* dbcb, const uint8_t* dxffile, bool dwgflag, int32_t coord_mode,
                                     int32_t* rtn) {
  using namespace cnvrtr;
  using namespace cnvrtr::dxfout;
  // At most the first 80 bytes of the target name are used.
  const std::string target(qor::pstr_view(dxffile).substr(0, 80));
  LOGOUTINIT();
  DXFOBUFF_SETDWGFLAG(dwgflag);
  const std::string temp_dxf = temp_dxf_name();
  const bool disp = PROCESSDISPLAY();
  if (disp) {
    qor::PStr msg(dwgflag ? "ＤＷＧ変換中" : "ＤＸＦ変換中");
    PROCESSMESSAGEDISPLAYSTART(msg.raw());
  }
  int32_t r = 0;
  DXFOUTCONVERTSUB(dbcb, temp_dxf, coord_mode, r);
  if (disp) PROCESSMESSAGEDISPLAYEND();
  // `made` follows the latest good result: the DXF at first, the DWG once its conversion succeeds.
  // The copy below therefore needs no case distinction.
  std::string made = temp_dxf, temp_dwg;
  if (r == 0 && dwgflag) {
    if (disp) {
      qor::PStr msg("ＤＷＧ生成中");
      PROCESSMESSAGEDISPLAYWAIT(msg.raw());
    }
    r = dwg_convert(temp_dxf, DwgMake::Dwg, temp_dwg);
    if (disp) PROCESSMESSAGEDISPLAYEND();
    if (r == 0) made = temp_dwg;
  }
  if (r == 0) {
    qor::PStr from(made), to(target);
    r = copy_result_file(from.raw(), to.raw());
  }
  // Nothing of the run stays behind, whichever step ended it.
  delete_file(temp_dxf);
  // The name is still empty when no DWG was asked for, and delete_file then returns at once.
  delete_file(temp_dwg);
  *rtn = r;
}
