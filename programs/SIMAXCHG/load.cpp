// The load run of one SIMA file (SIMA_TEXT_LOAD): a state machine over the
// parsed records that files points as they come, collects each lot and
// route in the work tables and builds its figure at the section's end.
#include <string>

#include "sima/addition.h"
#include "sima/figures.h"
#include "sima/flags.h"
#include "sima/load_state.h"
#include "sima/messages.h"
#include "sima/numbering.h"
#include "sima/points.h"
#include "sima/reader.h"
#include "sima/routes.h"
#include "sima/text.h"
#include "sima/work_tables.h"
#include "simaxchg.h"
#include "y4appkit/side_tables.h"
#include "y4edbdll/records.h"

namespace simaxchg {

namespace {

// Turns the records of one file into database entries. SIMA_TEXT_LOAD opens the stores and tables,
// gives each record to handle and closes up afterwards. handle keeps its place in a Section: an
// opening record sets the state, the records after it fill the shared work tables P, L, R and S,
// and the closing record builds the figure from them. Records that do not fit the state are passed
// over, so a section of a kind not chosen is skipped by never entering its state.
constexpr int16_t kOutside = 2600, kInCoordinates = 100, kInLot = 400, kInRoute = 600;

struct Section {
  int16_t state = kOutside;
  std::string number, name;
  int32_t position = 0;
  int32_t kind = 0;           // lot kind or route kind
  int32_t group = 0;          // route group number
  int32_t group_code = 0;     // route's group code
  int32_t figure_kind = 0;    // route's figure kind
  int32_t member_group = 0;   // group code of the composing points
  bool triangles = false;
  int32_t triangle_position = 0;
  // An index into R, not the distance itself; 0 can mean none because the indexes start at 1.
  int16_t pending_addition = 0;  // a route's first-point distance before its first point
};

// Renumbering, then the range check.
void number_step(uint8_t* edb, std::string& number, int32_t kind) {
  // Rewrites number in place, so callers pass their own copy and must use it, not the record's
  // text, in later calls.
  sima::NO_RESET_SP(number, kind);
  sima::EDB_NUM_CHK(number, edb);
}

// The tables count from 1, so right after an add the count is the new entry's index.
int16_t last_index(int32_t count) { return static_cast<int16_t>(count); }

// Links observation or shape `index` to the last point of the table.
template <class F>
void link_last_point(F set) {
  auto& t = sima::work();
  int32_t n = t.P.count();
  // With no point read yet, the new entry stays in its table and no point refers to it.
  if (n == 0) return;
  sima::PointEntry p = t.P.read(n);
  set(p);
  t.P.define(n, p);
}

void handle(uint8_t* edb, const sima::SimaRecord& r, KindSet kinds, Section& s) {
  auto& t = sima::work();
  switch (r.kind) {
    case sima::kA00:
      if (has_kind(kinds, kPoints)) s.state = kInCoordinates;
      break;
    case sima::kA01:
      if (s.state == kInCoordinates) {
        std::string number = r.number;
        number_step(edb, number, 1);
        sima::SOKUTEN_PUT(edb, number, r.name, r.x, r.y, r.h, r.has_h, r.has_xy);
        sima::NONM_MENT_MDL(edb, 1, sima::STRINT(number));
      }
      break;
    case sima::kA99:
      s.state = kOutside;
      break;
    case sima::kB01:
      if (s.state == kInLot || s.state == kInRoute) {
        std::string number = r.number;
        number_step(edb, number, 1);
        int32_t id = sima::KOSETEN_PUT(edb, number, r.name, s.member_group);
        sima::NONM_MENT_MDL(edb, 1, sima::STRINT(number));
        sima::PointEntry p{id, 0, 0, 0};
        // An F03 read before the first B01 left its index here; clearing it keeps the second point
        // from getting it too. In a new route F03 gives 1, the first B01 takes 1 and the second
        // B01 gets 0.
        if (s.state == kInRoute && s.pending_addition != 0) {
          p.addition = s.pending_addition;
          s.pending_addition = 0;
        }
        t.P.add(p);
      }
      break;
    case sima::kB03:
      if (s.state == kInRoute) {
        t.R.add(sima::ObsEntry{2, {r.values[0]}});
        int16_t i = last_index(t.R.count());
        link_last_point([i](sima::PointEntry& p) { p.addition = i; });
      }
      break;
    case sima::kC01:
      if (s.state == kInLot || s.state == kInRoute) {
        t.L.add(sima::ShapeEntry{5, r.side, r.radius, 0, 0, 0});
        int16_t i = last_index(t.L.count());
        link_last_point([i](sima::PointEntry& p) { p.boundary = i; });
      }
      break;
    case sima::kC02:
      if (s.state == kInRoute) {
        t.L.add(sima::ShapeEntry{26, 0, 0, r.values[0], r.values[1], r.values[2]});
        int16_t i = last_index(t.L.count());
        link_last_point([i](sima::PointEntry& p) { p.boundary = i; });
      }
      break;
    case sima::kC03:
      if (s.state == kInLot || s.state == kInRoute) {
        t.R.add(sima::ObsEntry{1, {r.values[0], r.values[1]}});
        int16_t i = last_index(t.R.count());
        link_last_point([i](sima::PointEntry& p) { p.side_obs = i; });
      }
      break;
    case sima::kD00:
      if (has_kind(kinds, kLots)) {
        std::string number = r.number;
        number_step(edb, number, 4);
        // Lots and routes share these tables, so they are emptied at the start of a section;
        // otherwise the points of the last one would enter this figure.
        sima::ALL_MEM_CLR();
        s.triangle_position = 0;
        s.triangles = false;
        EREC rec{};
        sima::GET_EDB_INF(edb, sima::kFigLot, number, r.name, s.position, rec);
        // Without addition_first a lot already built is kept: the state becomes kOutside and its
        // records up to D99 are passed over.
        if (sima::settings().addition_first || s.position == 0 || rec.FIP <= 0) {
          s.state = kInLot;
          s.number = number;
          s.name = r.name;
          s.kind = r.kind_code;
          s.member_group = sima::kGroupLotPoint;
        } else {
          s.state = kOutside;
        }
      }
      break;
    case sima::kD99:
      if (s.state == kInLot) {
        sima::MAKE_EDB(edb, s.position, s.number, s.name, sima::kGroupLot, sima::kFigLot,
                       static_cast<int16_t>(s.kind - 1));
        sima::NONM_MENT_MDL(edb, sima::kFigLot, sima::STRINT(s.number));
        // S decides: with entries, a second figure is made under the lot's number and name;
        // without them SANSYA_DEL is called for that pair.
        if (t.S.count() == 0)
          sima::SANSYA_DEL(edb, s.number, s.name);
        else
          sima::MAKE_EDB(edb, s.triangle_position, s.number, s.name, sima::kGroupTriangles,
                         sima::kFigTriangles, 0);
        s.state = kOutside;
      }
      break;
    case sima::kE00:
      if (s.state == kInLot) {
        EREC rec{};
        sima::GET_EDB_INF(edb, sima::kFigTriangles, s.number, s.name, s.triangle_position, rec);
        s.triangles = true;
      }
      break;
    case sima::kE01:
      if (s.state == kInLot && s.triangles) {
        sima::TriangleEntry e;
        // The corners are filed as points but not added to P, so the lot's own point list does not
        // change.
        for (int i = 0; i < 3; ++i) {
          std::string number = r.corner_number[i];
          number_step(edb, number, 1);
          e.corner[i] = sima::KOSETEN_PUT(edb, number, r.corner_name[i], s.member_group);
        }
        t.S.add(e);
      }
      break;
    case sima::kE03:
      if (s.state == kInLot && s.triangles) {
        t.R.add(sima::ObsEntry{3, {r.values[0], r.values[1], r.values[2], r.values[3], r.values[4]}});
        int32_t n = t.S.count();
        if (n > 0) {
          sima::TriangleEntry e = t.S.read(n);
          e.obs = last_index(t.R.count());
          t.S.define(n, e);
        }
      }
      break;
    case sima::kE99:
      // Only ends the acceptance of triangles; S keeps its entries until D99 needs them.
      if (s.state == kInLot && s.triangles) s.triangles = false;
      break;
    case sima::kF00:
      if (has_kind(kinds, kRoutes)) {
        std::string number = r.number;
        number_step(edb, number, 3);
        // R is emptied next, so an index left from an earlier route would point to a wrong entry.
        s.pending_addition = 0;
        sima::ALL_MEM_CLR();
        sima::RSN_KND_CNV(r.kind_code, s.group_code, s.figure_kind);
        if (s.group_code == 0) {
          s.state = kOutside;
          break;
        }
        EREC rec{};
        sima::GET_EDB_INF(edb, s.figure_kind, number, r.name, s.position, rec);
        if (sima::settings().addition_first || s.position == 0 || rec.FIP <= 0) {
          s.state = kInRoute;
          s.number = number;
          s.name = r.name;
          s.kind = r.kind_code;
          s.group = r.group;
          // Integer division replaces the last digit by 1: group code 125 gives 121.
          s.member_group = s.group_code / 10 * 10 + 1;
        } else {
          s.state = kOutside;
        }
      }
      break;
    case sima::kF03:
      if (s.state == kInRoute) {
        t.R.add(sima::ObsEntry{2, {r.values[0]}});
        int16_t i = last_index(t.R.count());
        // The distance belongs to the first point even when F03 comes late, whereas B03 goes to
        // the last point read.
        if (t.P.count() > 0) {
          sima::PointEntry p = t.P.read(1);
          p.addition = i;
          t.P.define(1, p);
        } else {
          s.pending_addition = i;
        }
      }
      break;
    case sima::kF99:
      if (s.state == kInRoute) {
        int32_t fid = sima::MAKE_EDB(edb, s.position, s.number, s.name, s.group_code,
                                     s.figure_kind, 0);
        sima::RSN_TBL_MDL(s.group, s.kind, fid);
        s.state = kOutside;
      }
      break;
    default:
      break;
  }
}

// Numbers that SOKUTEN_PUT made as new points and no composing point took
// are filed under group 111.
void file_plain_points(uint8_t* edb) {
  int32_t n = 0;
  sima::SYORI_SUMI_READ_START();
  while (sima::SYORI_SUMI_READING(n))
    sima::KOSETEN_PUT(edb, std::to_string(n), "", sima::kGroupSurveyPoint);
}

}  // namespace

void SIMA_TEXT_LOAD(uint8_t* edb, const std::string& file, KindSet kinds,
                    int32_t same_number_rule, int32_t combining_rule, int32_t& result) {
  result = 0;
  sima::start_run(same_number_rule, combining_rule);
  if (has_kind(kinds, kRoad) || has_kind(kinds, kCrossing) || has_kind(kinds, kProfile)) {
    uint8_t road = has_kind(kinds, kRoad) || has_kind(kinds, kCrossing) ? 1 : 0;
    uint8_t answer = 0;
    HWYSIMCV(1, same_number_rule == 1 ? 1 : 0, file, road, road,
             has_kind(kinds, kProfile) ? 1 : 0, answer);
    // Only the road bit goes: road alone (1 << 11) leaves 0 and the load below is skipped, while
    // crossing or profile bits remain and the file is read here too.
    kinds &= ~kind_bit(kRoad);
  }
  if (kinds != 0 && sima::TXT_OPN(file)) {
    // Clears a stop request left from before the run, which would otherwise open the window at the
    // first point.
    TEISI_INIT();
    sima::ALL_MEM_INIT();
    sima::RSN_TBL_STT();
    sima::SYORI_SUMI_STT();
    sima::STT_ADD_RDB();
    STT_SRDB();
    STT_LRDB();
    sima::NONM_MENT_STT(edb);
    sima::EDB_DBLOCK_SUBS(edb);
    Section s;
    sima::SimaRecord r;
    while (sima::TXT_READ(r)) {
      // Tested only before a new point, lot or route, so the records inside a lot or route do not
      // lead to the question.
      if ((r.kind == sima::kA01 || r.kind == sima::kD00 || r.kind == sima::kF00) && TEISI_CHK()) {
        TEISI_INIT();
        // The database bracket is closed while the window waits for the user, and opened again
        // even on a stop, because the steps after the loop close it once more.
        sima::EDB_DBLOCK_SUBE(edb);
        bool stop = TEISI_KAKUNIN();
        sima::EDB_DBLOCK_SUBS(edb);
        if (stop) {
          result = 1;
          // Leaves the loop, not the function, so the closing steps still run and what was read is
          // kept.
          break;
        }
      }
      handle(edb, r, kinds, s);
    }
    sima::SENKRSN_MAKE(edb);
    sima::settings().addition_first = false;
    sima::EDB_DBLOCK_SUBE(edb);
    sima::EDB_DBLOCK_SUBS(edb);
    // file_plain_points passes an empty name, so only the number can identify a point. Both
    // settings change after SENKRSN_MAKE, which still runs under the run's own.
    sima::settings().by_number = true;
    file_plain_points(edb);
    sima::EDB_DBLOCK_SUBE(edb);
    sima::NONM_MENT_END(edb);
    sima::END_ADD_RDB();
    END_SRDB();
    END_LRDB();
    sima::RSN_TBL_END();
    sima::ALL_MEM_FINI();
    sima::SYORI_SUMI_END();
    sima::TXT_CLS();
  }
  // What the load could not take is reported once, each in its window; the
  // lots over 2000 points in their confirmation list.
  for (const auto& m : sima::end_of_load_messages()) sima::show_message(m);
  if (!sima::report().over2000.empty()) OVER2000_TBL_DSP();
}

}  // namespace simaxchg
