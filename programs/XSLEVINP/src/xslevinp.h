// XSLEVINP: the levelling field-book input of the road programs. The
// engineer types, section after section, a short header (station, station
// name, observed cross-section distance, stake height, observed elevation)
// and then the list of set-ups and sights of the section. Headers and
// points go to the FX cross-section tables of the relational-database
// server; the elevation and stake height of a section observed on the
// centre line go back to the longitudinal work data. Every registered
// station is remembered in a work file of the run and converted by
// XSLEVCNV at the end when the engineer asks for the recomputation.
//
// The modules share the run's state below (one run per process).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "roadcmn/rdb_tables.h"
#include "roadcmn/symbols.h"

namespace xslevinp {

// One threshold decides whether a section was observed on the centre line,
// for the header as for the longitudinal write-back.
inline constexpr double kZeroDistance = 0.0001;
inline constexpr double kSameStation = 0.00001;  // two remembered stations are one
inline constexpr int kMaxSections = 500;
inline constexpr int kMaxLines = 300;
inline constexpr float kUnknownElevation = -999.999f;

// The key of a section in the FX tables and the symbol work: its added
// distance rounded to the millimetre.
inline double section_key(double added) { return std::round(added * 1000.0) / 1000.0; }

struct Run {
  bool station_mode = true;      // row 0: station and plus (else the added distance)
  char label[8] = {};            // "測点 " and three characters of the survey conditions
  float pitch = 20.0f;           // station interval
  double origin = 0.0;           // added distance of station 0
  int32_t section = 0;           // FX section number, 0 when none is free
  bool exists = false;           // the station has a header
  uint8_t name[17] = {};         // station name (string[16])
  float obs_distance = 0, stake = 0, obs_elevation = 0;
  bool shown = false;            // rows 2 to 4 show values (not blanks)
  bool rdb_ok = true;            // JOS_START succeeded
  int32_t parts = 1;             // EPARTS_CHECK
  std::string stations_file;     // the work file of the run's stations (suite path)
  // The section loop's station.
  double added = 0.0;
  int32_t station = 0;
  double plus = 0.0;
};
Run& run();
void reset_run();
bool symbols_in_use();

// ---------------------------------------------------------- the command
// Run by the command template's MAIN.
void command();
// The cancel handler: the common one, then the run's station file removed.
void cancel();

// ---------------------------------------------------------- the header
void ODN_DAT_INIT();
void DSP_GAMEN1();
void draw_row0();
void show_values();
void CHANGE_SOK_TUI();
void kill_header_hits();
// A real header field that refuses values below `minimum`; only code 0
// stores.
int32_t INP_REAL(int32_t row, int32_t column, int32_t places, int32_t decimals, double minimum,
                 float& value);
// Station field (field 0): answers the end code.
int32_t INP_SOK_TUI();
bool DANMEN_DAT_ARI(double added);
void DANMEN_DAT_PUT(double added);
void DAN_DEL_SYORI(double added, int32_t& field);
void FIRST_TUIKA_GET(int32_t& station, double& plus, double& added);
void SET_SOK_NAME(double added, uint8_t* name17);
// The station name alone (tests): prefix, pitch, origin and decimals given.
std::string station_name(const std::string& prefix, double added, double pitch, double origin, int decimals);
void DAMEN_JUDAN_GET(double added, bool& found0, float& height0, bool& found4, float& height4,
                     uint8_t* name17);
void DAMEN_JUDAN_PUT(double added, float height0, float height4);
// The confirmation row; true when the section is taken.
int32_t KAKUNIN1(double added);
// The lowest section number from 1 to 500 the FX header table does not
// hold; 0 when all are taken.
int32_t free_section();

// The run's stations: appended once, read back in file order.
bool remember_station(double added);
std::vector<double> remembered_stations();
void forget_stations();

// ---------------------------------------------------------- point list
bool KANSETU_SUIJYUN_SYUBO_IN();
void reset_point_list();

// ---------------------------------------------------------- symbols
void PARAM_GET(int32_t line, int32_t& symbol, int32_t& status);
void PARAM_PUT(int32_t line, int32_t symbol);
// result 0 stored, 1 window cancelled, 2 unknown symbol.
void PARAM_INP(bool skip_window, int32_t line, int32_t symbol, int32_t& result);
// The icon text of a part (four double-byte codes, or eight blanks).
std::string GAIJI_SET(int32_t group, int32_t part);
// First glyph index of a part's icon in its pattern file; 0 for none.
int32_t PARTS_ICON_IDX_GET(int32_t group, int32_t part);

// ---------------------------------------------------------- check values
void INP_KENSOKUCHI(double added, bool& flag1, bool& flag2, bool road_table);

// ---------------------------------------------------------- tasks
// Each exchange answers false when the child could not be started or the
// channel broke before every answer arrived; the answers are then left
// as they were.
bool CONVERT_MAIN(uint8_t all_sections, double from, double to, int32_t& result);
bool SAIKEISAN_DISP(bool& flag);
bool ODNDAT_LIST_HYOJI(double& added, int32_t& station, double& plus, int32_t& code);
bool OUDAN_KIGOU_SELECT(uint8_t mode, const std::string& icons, int32_t& second, int32_t& symbol,
                        int32_t& result);
// The header icon string (the list icon, two double-byte characters).
std::string header_icon();
// The icon text handed to the section list.
std::string list_icons();

// ---------------------------------------------------------- console help
// A one-row question: true for 5 and 8.
bool KAKUNIN_OK(const std::string& message);
// Shows a message in a one-row window for the next key.
void message_box(const std::string& message);
// Blank padded (or cut, never inside a double-byte character) to `width`.
std::string padded(const std::string& text, size_t width);

}  // namespace xslevinp
