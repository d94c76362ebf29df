// The drawing and the standard of the check and repair tests. The standard
// (one drawing kind) lists the layers TTL (white), ROAD (red), CNTR (any
// colour, dashed) and AREA (green). The drawing's colours are 1 white,
// 2 red (or blue, `red` false), 3 green; pen column n has colour n; line
// widths 1..10 are 0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 0.3, 2.0.
// Layers: 1 "D-TTL", 2 "D-ROAD", 3 "X-ROAD", 4 "D_ROAD", 5 "D-CNTR",
// 6 "D-AREA", 7 "ROAD7".
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chkmain.h"
#include "db_fixture.h"
#include "dbsrv.h"
#include "dbsrv_prm.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"

namespace chkfix {

enum Layer : int16_t { kTtl = 1, kRoad = 2, kXRoad = 3, kUnderscore = 4, kCntr = 5, kArea = 6, kPlain = 7 };
enum Colour : int16_t { kWhite = 1, kRed = 2, kGreen = 3 };
enum Width : int16_t { w013 = 1, w018, w025, w035, w05, w07, w10, w14, w03, w20 };
inline constexpr int16_t kSolid = 1, kDashed = 2;

// The pen of a width number and a colour column.
inline int16_t pen(int16_t width, int16_t colour) { return int16_t((width - 1) * 10 + colour); }

inline constexpr char8_t kStandard[] =
    u8"default|K1|D|K2|PLAN\n"
    u8"kind|K1|K2|PLAN|plan\n"
    u8"layer|K1|K2|PLAN|TTL|白|255|255|255|1|1\n"
    u8"layer|K1|K2|PLAN|ROAD|赤|255|0|0|1|2\n"
    u8"layer|K1|K2|PLAN|CNTR|任意|0|0|0|2|3\n"
    u8"layer|K1|K2|PLAN|AREA|緑|0|255|0|1|4\n";

inline STANDARD_SELECTION selection() {
  STANDARD_SELECTION s{};
  qor::pstr_set(s.kind_key1, "K1", 80);
  qor::pstr_set(s.layer_prefix, "D", 80);
  qor::pstr_set(s.kind_key2, "K2", 80);
  qor::pstr_set(s.drawing_kind, "PLAN", 80);
  return s;
}

// One element of the drawing, written through the interface.
struct Element {
  int16_t kind = 2;
  int16_t layer = kRoad;
  int16_t width = w035;
  int16_t colour = kRed;
  int16_t lno = kSolid;
  int16_t font = 12;
  double size = 2.5;
  std::vector<std::pair<double, double>> points{{10, 10}, {20, 10}};
};

inline Element line(int16_t layer, int16_t width, int16_t colour = kRed, int16_t lno = kSolid) {
  Element e;
  e.layer = layer;
  e.width = width;
  e.colour = colour;
  e.lno = lno;
  return e;
}

class Drawing {
 public:
  static constexpr const char* kPath = "B:\\STDCHK.DRW";

  // `composite` adds elements in their stored form before the drawing is
  // opened through the interface (blocks, fills 2, parts).
  explicit Drawing(double width = 420, double height = 297, bool red = true,
                   const std::function<void(drawfix::Builder&)>& composite = {}, int16_t size_class = 0) {
    qortest::write_file(qor::Workspace::settings_dir() / "drafting-standard.tbl",
                        std::string(reinterpret_cast<const char*>(kStandard)));
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    std::filesystem::remove(qor::host_path(kPath).path);  // each drawing starts empty
    {
      drawfix::Builder b(kPath, size_class);
      if (composite) composite(b);
    }
    if (DB_OPEN_LONG(dbcb, kPath) != 0) return;
    SET_PSIZE(dbcb, 0, 0, width, height);
    const uint8_t colours[3][4] = {{255, 255, 255, 0}, {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255), 0},
                                   {0, 255, 0, 0}};
    for (int16_t c = 1; c <= 3; ++c) {
      DB_PUT_COLORINFO(dbcb, c, colours[c - 1]);
      DB_PUT_PENINFO(dbcb, c, 1, c);
    }
    const float widths[10] = {0.13f, 0.18f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 1.4f, 0.3f, 2.0f};
    DB_PUT_LWIDTHINFO(dbcb, 1, widths[0], 0);
    while (DB_REP_LWIDTHMAX(dbcb) < 10) DB_ADD_LWIDTHINFO(dbcb, widths[DB_REP_LWIDTHMAX(dbcb)], 0);
    const char* names[] = {"D-TTL", "D-ROAD", "X-ROAD", "D_ROAD", "D-CNTR", "D-AREA", "ROAD7"};
    uint8_t block[72] = {};
    for (int16_t l = 1; l <= 7; ++l) DEF_LAYER_EX(dbcb, l, names[l - 1], 1, 0, 0, block, 1);
    stdcheck::DATA_BASE_INIT(dbcb);
  }
  ~Drawing() {
    stdcheck::DATA_BASE_FINISH(dbcb);
    DB_CLOSE(dbcb);
  }

  int32_t add(const Element& e) {
    DBCAL_ELEMENT r{};
    uint8_t* b = reinterpret_cast<uint8_t*>(&r);
    r.kind = e.kind;
    r.layno = e.layer;
    qor::st_i16(b + 6, pen(e.width, e.colour));
    std::vector<uint8_t> data;
    switch (e.kind) {
      case 7:
      case 8:
        qor::st_i16(b + 8, e.font);
        qor::st_f64(b + 10, e.size);
        qor::st_f64(b + 18, 1.0);
        qor::st_f64(b + 38, e.points[0].first);
        qor::st_f64(b + 46, e.points[0].second);
        if (e.kind == 7) {
          data.assign(82, 0);
          qor::st_i16(data.data(), 1);
          data[2] = 'A';
        }
        break;
      case 6:
        qor::st_i16(b + 8, e.lno);
        qor::st_i16(b + 307, e.colour);
        qor::st_i16(b + 309, 1);
        for (auto [x, y] : e.points) {
          uint8_t p[16];
          qor::st_f64(p, x);
          qor::st_f64(p + 8, y);
          data.insert(data.end(), p, p + 16);
        }
        break;
      default:  // a line
        qor::st_i16(b + 8, e.lno);
        qor::st_f64(b + 307, e.points[0].first);
        qor::st_f64(b + 315, e.points[0].second);
        qor::st_f64(b + 323, e.points[1].first);
        qor::st_f64(b + 331, e.points[1].second);
        break;
    }
    DB_EOF(dbcb);
    int32_t id = 0;
    DB_RTN(dbcb, &id);
    DB_WRITE_EX2(dbcb, &r);
    if (!data.empty()) DB_PUT(dbcb, data.data(), int16_t(data.size()));
    CUT_SKP(dbcb);
    return id;
  }

  // Every live element as its expanded record and the bytes after it,
  // with the layer table (unless `layers` is false): what a repair may
  // change.
  std::string dump(bool layers = true) {
    std::string out;
    uint8_t c[kDbcalDbcbSize];
    std::memcpy(c, dbcb, sizeof c);
    int32_t id = 0;
    for (DB_HEAD(c); DB_RTN(c, &id) == 0; DB_SKP(c)) {
      DBCAL_ELEMENT e{};
      DB_READ_EX2(c, &e);
      int16_t rest = 0;
      DB_REST_RECORD(c, &rest);
      std::string tail(rest > 0 ? size_t(rest) : 0, '\0');
      if (rest > 0) DB_GET(c, tail.data(), rest);
      out += std::to_string(id) + ":" + std::string(reinterpret_cast<const char*>(&e), sizeof e) + tail + "\n";
    }
    for (int16_t l = 1; layers && l <= 20; ++l) {
      uint8_t name[256] = {};
      DB_REP_LAYERNAME(dbcb, l, name);
      out += "L" + std::to_string(l) + (DB_EXIST_LAYER(dbcb, l) ? "+" : "-") + std::string(qor::pstr_view(name)) + "\n";
    }
    return out;
  }

  DBCAL_ELEMENT read(int32_t id) { return dbfix::read_element(dbcb, id); }

  uint8_t dbcb[kDbcalDbcbSize] = {};
};

}  // namespace chkfix
