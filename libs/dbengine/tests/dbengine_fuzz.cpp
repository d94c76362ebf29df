// libFuzzer target: the engine opens arbitrary bytes as a drawing in a small
// window, redraws it, walks its elements, runs the table and service
// commands on it, adds an element, redraws again, saves it in place and
// closes it.
//
// With QOR_FUZZ_SEEDS=<folder> set, the first run writes seed drawings made
// by the engine itself into that folder (docs/dbengine.md, "Fuzzing").
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine.h"
#include "fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "view_state.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

std::filesystem::path g_file;
constexpr int kWindow = 1, kSide = 48;

void cmd(Engine& eng, Block& blk, int16_t c) {
  blk.code(c);
  eng.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
}

void open(Engine& eng, Block& blk) {
  qor::PStr n("B:\\F.DWG");
  eng.zumen_open_long(n.raw(), blk.dbcb());
  cmd(eng, blk, 9);
}

// The view on the window: 2 pixels a unit, y up, the drawing's origin at
// the window's centre.
void view(Engine& eng, Block& blk) {
  qor::st_i16(blk.dbcb() + kDbIdOff, kWindow);
  cmd(eng, blk, 201);
  std::memset(blk.at(286), 0, 736 - 286);
  VoWMatrix r{};
  r.tag = kWMatrixTag;
  r.part[2] = kSide;
  r.part[3] = kSide;
  const double m[9] = {2, 0, kSide / 2.0, 0, -2, kSide / 2.0, 0, 0, 1};
  std::memcpy(r.m, m, sizeof m);
  qor::st_rec(blk.at(286), r);
  cmd(eng, blk, 706);
}

void close(Engine& eng, Block& blk) {
  cmd(eng, blk, 202);
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

void append(Engine& eng, Block& blk, const std::vector<uint8_t>& e) {
  cmd(eng, blk, 13);
  qor::st_u16(blk.at(286), uint16_t(e.size()));
  std::memcpy(blk.at(288), e.data(), e.size());
  cmd(eng, blk, 18);
  cmd(eng, blk, 12);
}

// Seeds: an empty drawing, and one with elements, layers, view fields and
// names, as the engine writes them.
void write_seeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  write_file(dir / "empty.dwg", new_drawing());
  write_file(g_file, new_drawing());
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk);
  for (int i = 0; i < 40; ++i) append(eng, blk, element(int16_t(1 + i % 3), 3, 20 + i % 7, uint8_t(i)));
  for (int16_t n : {int16_t(3), int16_t(7)}) {
    std::memset(blk.at(286), 0, 100);
    qor::st_i16(blk.at(286), n);
    qor::pstr_set(blk.at(288), "LAYER", 16);
    cmd(eng, blk, 62);
    std::memset(blk.at(286), 0, 100);
    qor::st_i16(blk.at(286), n);
    qor::pstr_set(blk.at(288), "VIEW", 16);
    qor::st_f64(blk.at(306), 1.0);
    cmd(eng, blk, 53);
  }
  std::memset(blk.at(286), 0, 100);
  qor::st_i16(blk.at(286), 2);
  qor::pstr_set(blk.at(288), "GROUP", 16);
  cmd(eng, blk, 93);
  cmd(eng, blk, -107);
  close(eng, blk);
  write_file(dir / "elements.dwg", read_file(g_file));
}

// Commands run on the open drawing: reads of every table, the searches and
// the services; each runs once with the argument 1 and once with argument
// bytes taken from the input.
constexpr int16_t kCommands[] = {
    22,   23,   24,   25,   28,   29,   30,   82,   84,   86,   88,   90,   92,   94,   96,
    98,   104,  110,  112,  113,  121,  -36,  -38,  -40,  -51,  -54,  -71,  -73,  -74,  -80,
    31,   32,   33,   34,   35,   36,   37,   38,   39,   40,   41,   42,   1404, 1405, 1406,
    1407, 1450, 1451, 1452, 1453, 1484, 1511, 1512, 1513, 1514, 1515, 1516, 1517, 51,   52,
    53,   54,   55,   56,   57,   58,   59,   60,   61,   62,   63,   64,   65,   66,   67,
    130,  131,  132,  133,  136,  137,  138,  139,  140,  1409, 1410, 1459, 1460, 1472, 1473,
    1400, 1401, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426, 1462, 1499, 1501, 1502, 1503,
    1504, 1505, 1506, 1507, 1508, 971,  972,  973,  974,  975,  911,  913,  914,  915,  916,
    917,  918,  919,  920,  1509, 1510, 1301, 1303, 1304, 1305, 1306, 1307, 1308, 1309, 1310,
    1311, 1312, 1316, 1313, 1314, 1315, 1412, 26,   27,   44,   45,   141,  151,  1461, 413,
    414,  417,  418,  419,  424,  427,  428,  429,  430,  432,  406,  1454, 1455, 1487, 1488,
    1470, 1471, 954,  301,  306,  302,  304,  305,  303,  311,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/dbengfuzz.XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) std::abort();
  qor::Workspace::open(std::filesystem::path(dir) / "ws");
  g_file = qor::host_path("B:\\F.DWG").path;
  if (const char* seeds = std::getenv("QOR_FUZZ_SEEDS"); seeds && *seeds) write_seeds(seeds);
  if (osgw_window_create(kWindow, kSide, kSide) == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_file(g_file, std::vector<uint8_t>(data, data + size));
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk);
  view(eng, blk);
  std::memset(blk.at(286), 0, 736 - 286);
  cmd(eng, blk, 1001);
  cmd(eng, blk, 12);
  for (int i = 0; i < 2000 && blk.rtn1() == 0; ++i) {
    qor::st_u16(blk.at(286), 448);
    cmd(eng, blk, 17);
    cmd(eng, blk, 14);
  }
  size_t from = 0;
  for (int16_t c : kCommands) {
    for (int pass = 0; pass < 2; ++pass) {
      std::memset(blk.at(286), 0, 736 - 286);
      if (pass == 0 || size == 0) {
        qor::st_i16(blk.at(286), 1);
      } else {
        for (int k = 0; k < 64; ++k) blk.at(286)[k] = data[(from + size_t(k)) % size];
        from += 61;
      }
      cmd(eng, blk, c);
    }
  }
  append(eng, blk, element(1, 3, 40, 1));
  std::memset(blk.at(286), 0, 736 - 286);
  cmd(eng, blk, 1001);
  cmd(eng, blk, -107);
  close(eng, blk);
  return 0;
}
