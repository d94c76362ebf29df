// The field-book printout (modules PRN_SRV and TQDSRV).
#include "prn_srv.h"

#include <cmath>
#include <fstream>
#include <string>

#include "consrv.h"
#include "dspjkn.h"
#include "enm_format.h"
#include "enmnum.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "rdb_memo.h"
#include "rdbsrv.h"
#include "sheet.h"
#include "y4appkit/conditions.h"
#include "y4appkit/survey.h"
#include "y4nubexd/y4nubexd.h"
#include "y4tqdap/y4tqdap.h"

namespace fbdbedit {
namespace {

constexpr const char* kTitle = "＊＊＊＊ 野帳データ ＊＊＊＊";
constexpr const char* kStations = "器械点                 後視点                 ";
constexpr const char* kColumnsHead =
    "視準点                    水平角     鉛直角   斜距離  水平距離 現場";
constexpr const char* kEol = "\r\n";
// What the user is told when the printout cannot be made or handed over.
constexpr const char* kCannotWrite = "野帳リストのファイルを作成できません";
constexpr const char* kNotTaken = "野帳リストを印刷に渡せませんでした";

void warn(const char* text) {
  const qor::PStr p(text);
  DSP_WARNING(p.raw());
}

// Formats a copy, so the caller's name stays as the database gave it.
std::string full_name(const uint8_t* name41) {
  uint8_t t[41] = {};
  std::memcpy(t, name41, 41);
  ENM_FORMAT_FULL(t);
  return std::string(qor::pstr_view(t));
}

std::string angle_text(double a) {
  uint8_t t[81] = {};
  ANG_FORMAT(a, t);
  return std::string(qor::pstr_view(t));
}

std::string distance_text(double d) {
  uint8_t t[81] = {};
  RELSTR(d, 4, 4, 0, t);
  return std::string(qor::pstr_view(t));
}

// The defaults are what is printed for a line whose record cannot be read: empty names, zero
// values and a blank site of 4 columns.
struct PrintLine {
  uint8_t backsight[41] = {}, instrument[41] = {}, target[41] = {};
  double horizontal = 0, vertical = 0, slope = 0;
  std::string site = "    ";
};

// Turns entry index of the print list into names and values. Any miss on the way leaves the
// defaults, and YDB_PRINT marks a line without station names with "*". The search moves the
// current record of the sheet's angle table.
void PRN_READ(int32_t index, PrintLine* p) {
  *p = PrintLine{};
  int32_t i = 0, b = 0, t = 0, st = 0;
  if (!PRIN2REP(index, &i, &b, &t)) return;
  // The print list gives instrument before backsight, but SSRDB_SEK takes the backsight first.
  SSRDB_SEK(b, i, t, &st);
  if (st != 0) return;
  YACYOU_REC rec{};
  SSRDB_GET(&rec, &st);
  if (st != 0) return;
  EDB_SRCN_NUM_SUB(EDB, 1, rec.backsight, p->backsight);
  EDB_SRCN_NUM_SUB(EDB, 1, rec.instrument, p->instrument);
  EDB_SRCN_NUM_SUB(EDB, 1, rec.target, p->target);
  p->horizontal = rec.horizontal;
  p->vertical = rec.vertical;
  p->slope = rec.slope;
  p->site = std::string(qor::pstr_view(rec.site));
}

// The title takes 28 columns, its full-width characters counting two each. It is centred over the
// rule: (108 - 28) / 2 = 40 blanks for a flat list, (115 - 28) / 2 = 43 with the station columns.
std::string heading(bool flat) {
  const int32_t width = flat ? 108 : 115;
  std::string h(size_t((width - 28) / 2), ' ');
  h += kTitle;
  h += kEol;
  h += kEol;
  h += "  ";
  if (!flat) h += kStations;
  h += kColumnsHead;
  h += kEol;
  h += std::string(size_t(width), '=') + kEol;
  return h;
}

}  // namespace

int32_t TRV_VRT_KUBUN() {
  uint8_t item[3] = {};
  STT_JKN_WND(1);
  RCL_JKN_DATA(2, item, 3);
  END_JKN_WND();
  return int8_t(item[2]);
}

// The horizontal part of a slope distance; the vertical angle comes packed as D.MMSS. With kind 2
// the angle is first turned into its complement to 90°. Slope 100 with kind 2 and 80.0000 gives
// cos 10° * 100, about 98.48, the same as another kind with 10.0000.
double SUIHEI_KYORI_CALC(int32_t kind, double vertical, double slope) {
  // A zero angle returns the slope unchanged; under kind 2 it would become 90° and the distance
  // practically 0.
  if (vertical == 0) kind = 1;
  double a = vertical * 10000;
  MAR_RTN(0, 1, &a);
  DMS_DEG(&a);
  DEG_RAD(&a);
  if (kind == 2) {
    a = 1.5707963267948968 - a;
    RAD_DEG(&a);
    DEG_DMS(&a);
    MAR_RTN(0, 1, &a);
    DMS_DEG(&a);
    DEG_RAD(&a);
  }
  return std::cos(a) * slope;
}

// YDB_PRINT takes 0 as success and any other result as a refusal.
int32_t PRNSPOOL_AP_TEXTTHROW2(const char* title, const char* file) {
  const qor::PStr t(title), f(file);
  int32_t result = 0;
  TQDAP_TEXTPAPER_FILEPEGIST(t.raw(), f.raw(), -1, 3.5, 0, 0, 0, 0, 0, &result);
  return result;
}

// Asks for the conditions, builds the print list, writes it to a work file and hands that to the
// spooler. The list is built from the given table, but PRN_READ fetches records through SSRDB_SEK,
// so it must be the sheet's own angle table.
void YDB_PRINT(const RDB_TABLE_BLOCK* angle) {
  bool flat = true;
  int32_t tfrom = 0, tto = 0, ifrom = 0, ito = 0, order = 2;
  uint8_t tpat[81] = {}, ipat[81] = {};
  DSP_JOUHOU_REP(&flat, &tfrom, &tto, tpat, &ifrom, &ito, ipat, &order);
  // A refused dialog leaves here, before the message window and the print list are opened, so
  // there is nothing to close.
  if (!PRINT_JKN_SET(&flat, &tfrom, &tto, tpat, &ifrom, &ito, ipat, &order)) return;
  CCB message{};
  CON_OPEN(&message, -16, 1);
  const qor::PStr setting("出力条件設定中"), writing("野帳リスト出力中");
  DSP_STR_SP_ATTR(&message, 0, 0, 1, setting.raw());
  PRIN2INIT();
  int32_t count = 0;
  PRIN2READING(angle, EDB, flat, tfrom, tto, tpat, ifrom, ito, ipat, order, &count);
  if (count == 0) {
    warn("出力対象データが有りません");
  } else {
    DSP_STR_SP_ATTR(&message, 0, 0, 1, writing.raw());
    uint8_t name[256] = {};
    GET_WFNM(name);
    const std::string file(qor::pstr_view(name));
    const qor::HostPath path = qor::host_path(file);
    // Read once, so all lines of a printout use the same kind of vertical angle.
    const int32_t kind = TRV_VRT_KUBUN();
    std::ofstream out;
    if (path.ok()) out.open(path.path, std::ios::binary | std::ios::trunc);
    if (out) {
      out << heading(flat);
      std::string last_instrument, last_backsight;
      for (int32_t i = 1; i <= count; ++i) {
        PrintLine p;
        PRN_READ(i, &p);
        const std::string in(qor::pstr_view(p.instrument)), bs(qor::pstr_view(p.backsight));
        std::string line = in.empty() && bs.empty() ? "* " : "  ";
        if (!flat) {
          if (i == 1 || in != last_instrument || bs != last_backsight) {
            last_instrument = in;
            last_backsight = bs;
            line += in.empty() && bs.empty()
                        ? std::string(46, ' ')
                        : full_name(p.instrument) + " " + full_name(p.backsight) + " ";
          } else {
            // 46 blanks take the place of the two names and their separators.
            line += std::string(46, ' ');
          }
        }
        line += full_name(p.target) + " ";
        line += angle_text(p.horizontal) + " " + angle_text(p.vertical) + " ";
        line += distance_text(p.slope) + " ";
        line += distance_text(SUIHEI_KYORI_CALC(kind, p.vertical, p.slope)) + " ";
        line += p.site + kEol;
        out << line;
      }
      out.close();
    }
    // Covers a bad path, a failed open and a failed write or close. With a bad path the stream was
    // never opened and still tests good above; its first write fails and brings it here.
    if (!out) {
      warn(kCannotWrite);
    } else if (PRNSPOOL_AP_TEXTTHROW2("野帳リスト", file.c_str()) != 0) {
      warn(kNotTaken);
    }
  }
  PRIN2FINI();
  CON_CLOSE(&message);
}

void DATA_PRINTING() { YDB_PRINT(SSRDB_ANGLE_TABLE()); }

void SDB_PRINT() { DATA_PRINTING(); }

}  // namespace fbdbedit
