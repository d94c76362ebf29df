// The command run in process on a drawing lent as the host's, with
// scripted console sessions: a drawing of eight colours, three line
// widths and their pens, named layers and lines, and a test standard of
// one drawing kind with ten layers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "command_session.h"
#include "console_support.h"
#include "db_fixture.h"
#include "drawfix/composite.h"
#include "framework/framework.h"
#include "inisrv.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace cmdfix {

inline constexpr const char* kDrawing = "B:\\STDCMD.DRW";

// Kind PLAN of ten layers in four groups; colours by the palette's RGB.
inline constexpr char8_t kStandard[] =
    u8"default|K1|D|K2|PLAN\n"
    u8"kind|K1|K2|PLAN|道路平面図\n"
    u8"layer|K1|K2|PLAN|TTL|白|255|255|255|0|1\n"
    u8"layer|K1|K2|PLAN|BGD|赤|255|0|0|0|1\n"
    u8"layer|K1|K2|PLAN|ROAD|緑|0|255|0|1|2\n"
    u8"layer|K1|K2|PLAN|STR|青|0|0|255|0|2\n"
    u8"layer|K1|K2|PLAN|DIM|黄|255|255|0|2|3\n"
    u8"layer|K1|K2|PLAN|CL|赤|255|0|0|3|3\n"
    u8"layer|K1|K2|PLAN|TXT|白|255|255|255|0|3\n"
    u8"layer|K1|K2|PLAN|A1|緑|0|255|0|0|4\n"
    u8"layer|K1|K2|PLAN|A2|緑|0|255|0|0|4\n"
    u8"layer|K1|K2|PLAN|A3|緑|0|255|0|0|4\n"
    u8"palette|1|255|255|255\n"
    u8"palette|2|255|0|0\n"
    u8"palette|3|0|255|0\n"
    u8"palette|4|0|0|255\n"
    u8"palette|5|255|255|0\n";

// The pen of a width number (1..3) and a colour (1..8).
inline int16_t pen(int16_t width, int16_t colour) { return int16_t((width - 1) * 10 + colour); }

// Row `r` of the cells (or of the attributes) of the first window of a
// snapshot, without its bars.
inline std::string snapshot_row(const std::string& snap, int r, const char* section = nullptr) {
  size_t at = 0;
  if (section) at = snap.find(std::string("\n") + section + "\n");
  if (at == std::string::npos) return "";
  int row = -1;
  while ((at = snap.find("\n|", at)) != std::string::npos) {
    ++at;
    if (++row == r) return snap.substr(at + 1, snap.find("|\n", at) - at - 1);
  }
  return "";
}

// The part of a snapshot from the window of this title on (UTF-8).
inline std::string titled(const std::string& snap, const char8_t* title) {
  const std::string t = std::string(" title \"") + reinterpret_cast<const char*>(title) + "\"";
  auto at = snap.find(t);
  if (at == std::string::npos) return "";
  return snap.substr(snap.rfind("window #", at));
}

struct Line {
  int16_t layer;
  double x1, y1, x2, y2;
  int16_t pen = 1;
  int16_t kind = 2;  // 7: a string, 8: a circled string at (x1, y1)
  int16_t lno = 0;   // lines: the line kind
  double size = 3.5; // strings: the height
};

inline std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Builds the drawing at `path` (on B: or another drive): the colours,
// widths and pens, the layers (number, name) and the lines; answers the
// element ids.
inline std::vector<int32_t> build_drawing(const char* path, const std::vector<std::pair<int16_t, std::string>>& layers,
                                          const std::vector<Line>& lines = {}, double paper_w = 420,
                                          double paper_h = 297,
                                          const std::function<void(drawfix::Builder&)>& composite = {}) {
    std::vector<int32_t> ids;
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (composite) {
      std::filesystem::remove(qor::host_path(path).path);
      {
        drawfix::Builder b(path);
        composite(b);
      }
      EXPECT_EQ(DB_OPEN_LONG(dbcb, path), 0);
    } else {
      EXPECT_EQ(dbfix::open_empty(dbcb, path), 0);
    }
    SET_PSIZE(dbcb, 0, 0, paper_w, paper_h);
    const uint8_t rgb[8][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                               {255, 255, 0},   {0, 255, 255}, {255, 0, 255}, {128, 128, 128}};
    for (int16_t c = 1; c <= 8; ++c) {
      const uint8_t rgbf[4] = {rgb[c - 1][0], rgb[c - 1][1], rgb[c - 1][2], 0};
      DB_PUT_COLORINFO(dbcb, c, rgbf);
    }
    const float widths[3] = {0.13f, 0.25f, 0.3f};
    DB_PUT_LWIDTHINFO(dbcb, 1, widths[0], 0);
    while (DB_REP_LWIDTHMAX(dbcb) < 3) DB_ADD_LWIDTHINFO(dbcb, widths[DB_REP_LWIDTHMAX(dbcb)], 0);
    // Paint colours: 1 red, 2 white.
    const uint8_t paints[2][4] = {{255, 0, 0, 0}, {255, 255, 255, 0}};
    for (int16_t p = 1; p <= 2; ++p) DB_PUT_FILLCLRINFO(dbcb, p, paints[p - 1]);
    for (int16_t w = 1; w <= 3; ++w)
      for (int16_t c = 1; c <= 8; ++c) DB_PUT_PENINFO(dbcb, pen(w, c), w, c);
    for (int16_t l = 1; l <= 999; ++l) DEL_LAYER(dbcb, l);
    for (auto& [number, name] : layers) dbfix::define_layer(dbcb, number, name.c_str());
    for (const Line& l : lines) {
      if (l.kind == 7 || l.kind == 8) {
        DBCAL_ELEMENT r{};
        uint8_t* b = reinterpret_cast<uint8_t*>(&r);
        r.kind = l.kind;
        r.layno = l.layer;
        qor::st_i16(b + 6, l.pen);
        qor::st_i16(b + 8, 1);
        qor::st_f64(b + 10, l.size);
        qor::st_f64(b + 18, 1.0);
        qor::st_f64(b + 38, l.x1);
        qor::st_f64(b + 46, l.y1);
        DB_EOF(dbcb);
        int32_t id = 0;
        DB_RTN(dbcb, &id);
        DB_WRITE_EX2(dbcb, &r);
        if (l.kind == 7) {
          uint8_t data[82] = {};
          qor::st_i16(data, 1);
          data[2] = 'A';
          DB_PUT(dbcb, data, 82);
        }
        ids.push_back(id);
      } else {
        auto stored = drawfix::line_rec(l.x1, l.y1, l.x2, l.y2);
        DBCAL_ELEMENT rec{};
        static_assert(sizeof stored == sizeof rec);
        std::memcpy(&rec, &stored, sizeof rec);
        rec.layno = l.layer;
        qor::st_i16(reinterpret_cast<uint8_t*>(&rec) + 6, l.pen);
        qor::st_i16(reinterpret_cast<uint8_t*>(&rec) + 8, l.lno);
        DB_EOF(dbcb);
        int32_t id = 0;
        DB_RTN(dbcb, &id);
        DB_WRITE_EX2(dbcb, &rec);
        ids.push_back(id);
      }
      CUT_SKP(dbcb);
    }
    DB_CLOSE(dbcb);
    return ids;
}

// The drawing of the end-to-end tests under the host: the standard's
// layers S-BGD (1) and D-TTL (2), X-ABC (3) and S (4) outside it, an
// unnamed layer 5; two lines on X-ABC, one on S, a red one on D-TTL (white
// in the test standard). The element ids in that order.
inline std::vector<int32_t> build_host_drawing(const char* path) {
  return build_drawing(path, {{1, "S-BGD"}, {2, "D-TTL"}, {3, "X-ABC"}, {4, "S"}, {5, ""}},
                       {{3, 0, 0, 10, 0}, {3, 0, 20, 10, 20}, {4, 100, 100, 110, 100}, {2, 0, 40, 10, 40, pen(1, 2)}});
}

class Command : public ::testing::Test {
 protected:
  void SetUp() override {
    qortest::write_file(qor::Workspace::settings_dir() / "drafting-standard.tbl", u8(kStandard));
    contest::fresh_drawing(kDrawing);
  }
  void TearDown() override { contest::end_lent_drawing(); }

  // The drawing: layers (number, name), lines; answers the line ids.
  std::vector<int32_t> build(const std::vector<std::pair<int16_t, std::string>>& layers,
                             const std::vector<Line>& lines = {}, double paper_w = 420, double paper_h = 297) {
    auto ids = build_drawing(kDrawing, layers, lines, paper_w, paper_h);
    contest::lend_drawing(kDrawing);
    return ids;
  }

  // One run as the task start-up makes it: COMMAND, then CANCELAF; the
  // snapshots the script asked for.
  std::vector<std::string> run(const std::string& script) {
    qor::con::reset();
    qor::con::use_script(script);
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);
    return qor::con::snapshots();
  }

  // The element as the drawing holds it now.
  DBCAL_ELEMENT element(int32_t id) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    DBCAL_ELEMENT e{};
    if (DB_OPEN_LONG(dbcb, kDrawing) != 0) return e;
    e = dbfix::read_element(dbcb, id);
    DB_CLOSE(dbcb);
    return e;
  }

  // Colour and width numbers of an element's pen.
  std::pair<int16_t, int16_t> pen_of(int32_t id) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (DB_OPEN_LONG(dbcb, kDrawing) != 0) return {-1, -1};
    DBCAL_ELEMENT e = dbfix::read_element(dbcb, id);
    int16_t width = -1, colour = -1;
    DB_GET_PENINFO(dbcb, qor::ld_i16(reinterpret_cast<const uint8_t*>(&e) + 6), &width, &colour);
    DB_CLOSE(dbcb);
    return {colour, width};
  }

  // The setting file on the host.
  std::filesystem::path setting_file() {
    uint8_t path[256] = {};
    GET_SETTING_FILENAME(path);
    return qor::host_path(qor::pstr_view(path)).path;
  }

  // The setting file's value of a section and key ("" when missing).
  std::string setting(const char* section, const char* key) {
    char buf[256] = {};
    qor::ini::get_string(setting_file(), section, key, "", buf, sizeof buf);
    return buf;
  }

  // A section's colour, width and line kind as "c w k".
  std::string stored(const char* section) {
    return setting(section, "COLOR") + " " + setting(section, "WIDTH") + " " + setting(section, "LINE");
  }

  // Call-log lines that hold `what`.
  static std::vector<std::string> logged(const std::string& what) {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
  }

  qortest::TempWorkspace ws;
};

}  // namespace cmdfix
