/*
 * Collects the figures of a list in two walks. GET_MENSEKI_RTN first files the parcel areas under
 * their districts, then AZA_MENSEKI goes through the FUD records for boundary kinds and adds the
 * areas computed from boundary coordinates. A closed face is computed at once; open pieces wait in
 * Pass until the walk ends, since a ring may need pieces from several records. The boundary walk
 * needs the districts of the first one, because it passes over boundaries that match neither a
 * district nor a 大字 in the tables.
 */
#include "cadlist/area_gather.h"

#include <algorithm>
#include <utility>

#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/entities.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/nmrec.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace cadlist {

namespace {

constexpr int32_t kParcelKind = 37;
constexpr int32_t kFaceEntity = 204;
constexpr int32_t kPointOwner = 201;
constexpr int32_t kPointEntity = 101;

void show(const std::string& text) { APERROR(501, qor::PStr(text).raw()); }

// Gives 0 when GET_NO_FM_ENAME writes no number.
int32_t number_of(const uint8_t* enm) {
  int32_t n = 0;
  GET_NO_FM_ENAME(enm, &n);
  return n;
}

// The coordinates of the point entity of the name (ZAHYO_GET_ENM).
bool point_of_name(void* edb, const uint8_t* enm, XY* xy) {
  int32_t jid = 0, fk = 0, fip = 0, op = -1;
  RDA_INF_FM_ENM(edb, kPointEntity, enm, &jid, &fk, &fip, &op);
  if (jid == 0 || fip <= 0) return false;
  COD_REC rec{};
  // fip goes in as the point to read and is tested again afterwards, as the call reports through
  // it.
  RD_FDB_PNT(edb, &fip, &rec);
  if (fip <= 0) return false;
  *xy = {rec.x, rec.y};
  return true;
}

// The point of figure point `fip` by its owning point entity.
enum class Vertex { Found, NoOwner, NoCoordinates };
// Goes from the figure point to the name of its owner and from that name to the point entity with
// the coordinates. The number is written once an owner is found, even if the coordinates are then
// missing.
Vertex vertex(void* edb, int32_t fip, XY* xy, int32_t* number) {
  int32_t jid = 0, op = -1;
  uint8_t enm[41] = {};
  RDA_INF_FM_FIP(edb, GET_FK_FM_JK(kPointOwner), fip, kPointOwner, &jid, enm, &op);
  if (jid == 0) return Vertex::NoOwner;
  if (number) *number = number_of(enm);
  return point_of_name(edb, enm, xy) ? Vertex::Found : Vertex::NoCoordinates;
}

// The state of one AZA_MENSEKI run. The open pieces are kept with their district code, and
// pieces_reported holds the limit message to one showing per run.
struct Pass {
  void* edb;
  DistrictTotals* totals;
  AzaAreas* aza;
  std::vector<std::pair<int32_t, BoundaryPiece>> pieces;
  bool pieces_reported = false;

  // Code 12000 is the boundary of 大字 12 if that 大字 is in the table; otherwise it is treated as a
  // plain district code.
  bool aza_boundary(int32_t code) const { return code % 1000 == 0 && aza->has(code / 1000); }

  // A 大字 boundary goes to the 大字 table whatever the entry index; for other codes an index of -1
  // drops the area.
  void add(int32_t code, int entry, double area) {
    if (aza_boundary(code))
      aza->add(code / 1000, area);
    else if (entry >= 0)
      totals->entries[size_t(entry)].unit_area += area;
  }

  // TENKAI_DATA_PUT: the vertices of a closed face; false (reported) when a
  // vertex has no coordinates, or with fewer than 3 vertices.
  bool closed_face(int32_t face, int32_t code, std::vector<XY>* pts) {
    RDS_FDB_MENP(edb, &face);
    if (face == 0) return false;
    std::vector<int32_t> fips;
    for (int32_t p = 0;;) {
      RDE_FDB_MENP(edb, &p);
      if (p == 0) break;
      fips.push_back(p);
    }
    bool whole = true;
    for (int32_t fip : fips) {
      XY xy;
      // A point without an owner is left out and its neighbours become adjacent, while a point
      // without coordinates rejects the whole face. open_piece is stricter and rejects the piece
      // in both cases.
      switch (vertex(edb, fip, &xy, nullptr)) {
        case Vertex::Found: pts->push_back(xy); break;
        case Vertex::NoOwner: break;
        case Vertex::NoCoordinates: whole = false; break;
      }
    }
    if (!whole) {
      show(missing_vertex_message(code));
      return false;
    }
    return pts->size() >= 3;
  }

  // An open piece read from its face's lines.
  void open_piece(int32_t face, int32_t code) {
    // Pieces beyond the limit are dropped, but those already collected are still joined.
    if (pieces.size() >= size_t(kBoundaryPieces)) {
      if (!pieces_reported) show(pieces_limit_message(code));
      pieces_reported = true;
      return;
    }
    RDS_FDB_MENL(edb, &face);
    if (face == 0) return;
    std::vector<int32_t> lines;
    for (int32_t l = 0;;) {
      RDE_FDB_MENL(edb, &l);
      if (l == 0) break;
      lines.push_back(l);
    }
    BoundaryPiece piece;
    bool whole = true;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The sign of a line number gives its direction: line -7 with p1 = 3 and p2 = 5 runs from 5
      // to 3.
      int32_t n = lines[i] < 0 ? -lines[i] : lines[i];
      SLN_REC sln{};
      RD_FDB_SLN(edb, &n, &sln);
      int32_t a = sln.p1, b = sln.p2;
      if (lines[i] < 0) std::swap(a, b);
      XY xy;
      int32_t number = 0;
      // The first line gives both of its ends and later lines just their far end, so n lines make
      // n + 1 points.
      if (i == 0) {
        if (vertex(edb, a, &xy, &number) != Vertex::Found) whole = false;
        piece.first = number;
        piece.points.push_back(xy);
      }
      if (vertex(edb, b, &xy, &number) != Vertex::Found) whole = false;
      // Overwritten line by line, so it ends as the number of the last point. JOIN_RINGS matches
      // pieces by these end numbers, not by coordinates.
      piece.last = number;
      piece.points.push_back(xy);
    }
    if (!whole) {
      show(missing_vertex_message(code));
      return;
    }
    if (piece.points.size() >= 2) pieces.emplace_back(code, std::move(piece));
  }

  // KAKU_PNT_GET and the area of a closed face.
  void boundary(const uint8_t* enm, int32_t code, int entry) {
    int32_t jid = 0, fip = 0, op = -1;
    REP_INF_FM_ENM(edb, kFaceEntity, GET_FK_FM_JK(kFaceEntity), enm, &jid, &fip, &op);
    if (jid == 0 || fip <= 0) return;
    int32_t kind = 0, rc = 1;
    GET_FACE_INF(edb, jid, &kind, &rc);
    if (rc != 0) return;
    // Kind 0 is a closed face whose area is known now; any other kind is an open piece that must
    // wait for rings().
    if (kind == 0) {
      std::vector<XY> pts;
      if (closed_face(fip, code, &pts)) add(code, entry, KAKU_ALL_MEN(pts, totals->decimals));
    } else {
      open_piece(fip, code);
    }
  }

  // KAIHO_MENKEI: the open pieces joined district by district.
  void rings() {
    // The districts in order of first appearance. Pieces are joined within one district, so equal
    // point numbers in another district cannot connect them.
    std::vector<int32_t> codes;
    for (const auto& [code, piece] : pieces)
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    for (int32_t g : codes) {
      std::vector<BoundaryPiece> w;
      for (const auto& [code, piece] : pieces)
        if (code == g) w.push_back(piece);
      for (const Ring& ring : JOIN_RINGS(std::move(w))) {
        if (ring.too_many)
          show(ring_limit_message(g));
        else
          add(g, totals->index_of(g), KAKU_ALL_MEN(ring.points, totals->decimals));
      }
    }
  }
};

}  // namespace

std::string pieces_limit_message(int32_t code) {
  return "地区(" + std::to_string(code) + ") 外周線が 1000 本を越えました";
}

std::string missing_vertex_message(int32_t code) {
  return "地区(" + std::to_string(code) + ") 座標のない外周点があります";
}

void AZA_MENSEKI(void* edb, DistrictTotals* totals, AzaAreas* aza) {
  // Must come first, as aza_boundary asks this table.
  aza->build(*totals);
  Pass pass{edb, totals, aza, {}, false};
  int32_t st = 0;
  FUD_TOP(&st);
  while (st == 0) {
    FUD_REC rec{};
    FUD_READ(&rec);
    if (rec.kind >= kBoundaryKindFirst && rec.kind <= kBoundaryKindLast && rec.district != 0 &&
        !totals->entries.empty()) {
      const bool aza_level = pass.aza_boundary(rec.district);
      // For a 大字 boundary the 0 merely passes the test below, as no district entry is needed; -1
      // is handed on in its place.
      int entry = aza_level ? 0 : totals->index_of(rec.district);
      if (entry >= 0) {
        uint8_t enm[81] = {};
        int32_t rc = 1;
        GET_ENM_FM_NO(edb, kParcelKind, rec.number, enm, &rc);
        if (rc == 0) pass.boundary(enm, rec.district, aza_level ? -1 : entry);
      }
    }
    FUD_SKP(&st);
  }
  // A single piece is not tried, since JOIN_RINGS needs at least two to close a ring.
  if (pass.pieces.size() > 1) pass.rings();
}

bool GET_MENSEKI_RTN(void* edb, const Selection& selection, DistrictTotals* totals,
                     AzaAreas* aza) {
  totals->entries.clear();
  totals->selected.clear();
  if (!GET_CKU_RTN(selection, &totals->selected)) return false;
  // FUD stays open past the parcel loop because AZA_MENSEKI walks it as well.
  FUD_STT();
  RS_MEN_STT();
  int32_t st = 0;
  RS_MEN_TOP(&st);
  while (st == 0) {
    RS_MEN_REC rec{};
    RS_MEN_READ(&rec, &st);
    // Records with another sequence number add nothing to the totals.
    if (st == 0 && rec.sequence == 0) {
      FUD_REC info{};
      int32_t fst = 1;
      FUD_GET(rec.parcel, &info, &fst);
      // A full table ends the gathering with a message, yet the districts filed so far go on to
      // the boundary walk and the result can still be true.
      if (fst == 0 && totals->put(info.district, info.present, rec.area) == PutStatus::Full) {
        show(kTotalsFullMessage);
        break;
      }
    }
    RS_MEN_SKP(&st);
  }
  RS_MEN_END();
  AZA_MENSEKI(edb, totals, aza);
  FUD_END();
  if (totals->entries.empty()) return false;
  // Moves the entries, so an index taken from index_of before this call no longer holds.
  totals->sort();
  return true;
}

}  // namespace cadlist
