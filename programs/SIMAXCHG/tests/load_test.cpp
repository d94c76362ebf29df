// Loads of SIMA fixture files into the real stores, compared with golden
// dumps; the stop check and its window.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "elmsrv/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "y4appkit/blocks.h"
#include "y4nubexd/nubex.h"
#include "sima/load_state.h"
#include "sima/renumber.h"
#include "simaxchg.h"
#include "write_fixture.h"
#include "y4conlib/console.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using simatest::SimaWrite;
using simaxchg::kind_bit;

class Load : public SimaWrite {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    auto p = qor::host_path("B:\\SIMA\\" + name).path;
    qor::fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return "B:\\SIMA\\" + name;
  }
  int32_t load(const std::string& name, simaxchg::KindSet kinds, int32_t same = 1,
               int32_t combine = 1) {
    int32_t result = -1;
    simaxchg::SIMA_TEXT_LOAD(edb, name, kinds, same, combine, result);
    return result;
  }
};

const simaxchg::KindSet kAll =
    kind_bit(simaxchg::kPoints) | kind_bit(simaxchg::kLots) | kind_bit(simaxchg::kRoutes);

// Points, a closed lot with a side length and an arc, its triangles, a
// curve route with a clothoid and addition distances in a route group.
const char kSample[] =
    "G00,03,現場\r\n"
    "Z00,座標データ\r\n"
    "A00,\r\n"
    "A01,1,P1,0.000,0.000,10.5,\r\n"
    "A01,2,P2,0.000,10.000,,\r\n"
    "A01,3,P3,10.000,10.000,\r\n"
    "A01,4,P4,10.000,0.000,\r\n"
    "A01,5,P5,20.000,0.000,\r\n"
    "A01,6,,30.000,0.000,\r\n"
    "A99,\r\n"
    "b01,9,X9\r\n"
    "D00,1,画地1,1,\r\n"
    "B01,1,P1,\r\n"
    "C03,10.000,90.0000,\r\n"
    "B01,2,P2,\r\n"
    "C01,0,10.000,\r\n"
    "B01,3,P3,\r\n"
    "B01,4,P4,\r\n"
    "E00,\r\n"
    "E01,1,P1,2,P2,3,P3,\r\n"
    "E03,10.0,10.0,14.142,10.0,10.0,\r\n"
    "E01,1,P1,3,P3,4,P4,\r\n"
    "E03,,,,7.0,,\r\n"
    "E99,\r\n"
    "D99,\r\n"
    "F00,1,7,R1,2,\r\n"
    "F03,100.0,\r\n"
    "B01,4,P4,\r\n"
    "C02,50.0,0,100.0,\r\n"
    "B01,5,P5,\r\n"
    "B03,120.0,\r\n"
    "F99,\r\n";

TEST_F(Load, SampleFileIntoTheStores) {
  EXPECT_EQ(load(file("SAMPLE.SIM", kSample), kAll), 0);
  expect_golden("sample");
}

TEST_F(Load, OnlyTheChosenSectionsAreRead) {
  // points only: lots and routes are passed over; B01 outside a section too
  EXPECT_EQ(load(file("SAMPLE.SIM", kSample), kind_bit(simaxchg::kPoints)), 0);
  expect_golden("points_only");
}

TEST_F(Load, PreviousFirstLeavesAnExistingLot) {
  std::string name = file("SAMPLE.SIM", kSample);
  load(name, kAll);
  const char second[] =
      "A00,\r\nA01,7,P7,50.0,50.0,\r\nA99,\r\n"
      "D00,1,画地1,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,7,P7,\r\nD99,\r\n";
  load(file("SECOND.SIM", second), kAll, 2, 1);
  std::string kept = dump_databases();
  load(file("SECOND.SIM", second), kAll, 1, 1);
  EXPECT_NE(dump_databases(), kept);  // addition first rebuilds it
  expect_golden("previous_first");
}

TEST_F(Load, AMissingFileLoadsNothing) {
  std::string before = dump_databases();
  EXPECT_EQ(load("B:\\SIMA\\NONE.SIM", kAll), 0);
  EXPECT_EQ(dump_databases(), before);
}

// ELMSRV, with the user's break request arriving at the first element put.
class BreakAtFirstPut : public nubex::Server {
 public:
  std::unique_ptr<nubex::Session> open(const nubex::ClientInfo& client) override {
    struct Session : nubex::Session {
      std::unique_ptr<nubex::Session> real;
      bool* armed = nullptr;
      void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
        real->message(data, length, reply);
        if (*armed && length == 2050 && qor::ld_i16(data + 1536) == 32) {
          *armed = false;
          SFLGSET(16);
        }
      }
      void closed() override { real->closed(); }
    };
    auto s = std::make_unique<Session>();
    s->real = inner->open(client);
    s->armed = &armed;
    return s;
  }
  std::shared_ptr<nubex::Server> inner;
  bool armed = true;
};

TEST_F(Load, StopAsksAndKeepsWhatWasRead) {
  EFADB_UNLNK(edb);
  auto server = std::make_shared<BreakAtFirstPut>();
  server->inner = elmsrv::make_server(ws.root() / "plan.qdb");
  nubex::register_server("ELMSRV", server);
  EFADB_LNK(edb);
  // "継続": the load goes on to its end
  qor::con::use_script("click 0 15\n");
  EXPECT_EQ(load(file("SAMPLE.SIM", kSample), kAll), 0);
  EXPECT_NE(dump_databases().find("#P5"), std::string::npos);
  // "停止": what was read before the break stays, nothing after it
  qor::con::reset();
  server->armed = true;
  qor::con::use_script("click 0 21\n");
  EXPECT_EQ(load(file("OTHER.SIM", "A00,\nA01,11,Q1,1,1\nA01,12,Q2,2,2\nA99,\n"), kAll), 1);
  std::string db = dump_databases();
  EXPECT_NE(db.find("#Q1"), std::string::npos);
  EXPECT_EQ(db.find("#Q2"), std::string::npos);
  qor::con::reset();
}

TEST(StopCheck, KeysOfTheWindow) {
  struct Case {
    const char* script;
    bool stop;
  } cases[] = {
      {"key 8\n", false},          // accepted at once: go on
      {"key 5\n", false},
      {"key 4\nkey 8\n", true},    // moved to 停止, accepted
      {"key 4\nkey 7\n", false},   // 7 goes on whatever is shown
      {"key 4\nkey 2\nkey 5\n", false},
      {"click 0 22\n", true},
      {"click 0 14\n", false},
      {"", false},                 // an exhausted script ends as 7 would
  };
  for (const auto& c : cases) {
    qortest::TempWorkspace ws;
    qor::con::reset();
    qor::con::use_script(c.script);
    EXPECT_EQ(simaxchg::TEISI_KAKUNIN(), c.stop) << c.script;
  }
  qor::con::reset();
}

}  // namespace
