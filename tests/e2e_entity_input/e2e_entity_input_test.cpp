// The entity field EDB_PIC_NAM in the task EDBPICK under qorhost, played
// from console scripts: on the drawing the host lends and the entity
// database beside it, with the kind names of the file service's
// environment folder. Each session's screens are kept as a golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4edbdll/entity_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "B:\\PICK.DRW";
// The entity store lies beside the drawing, under its path plus .QDB. The two constants must
// change together, or the tests would file entities where the task does not look.
constexpr const char* kStore = "B:\\PICK.DRW.QDB";

// What the task answered: "JID <id> KEY <key> ENM <name>".
struct Answer {
  int32_t jid = -1, key = -1;
  std::string enm;
};

class EntityInputE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    flsvc::set_folder(12, "B:\\ENV");
    fs::path env = qor::host_path("B:\\ENV\\KINDNAME.INF").path;
    fs::create_directories(env.parent_path());
    qortest::write_file(env, "F_KND,1,点\r\nF_KND,10,D線\r\nE_KND,1,点,0\r\nE_KND,101,測点,0\r\n");
  }
  // Opened again on every call, after making the folder, so a test can file entities before the
  // drawing exists and look at the store after the task has run.
  std::shared_ptr<qor::edb::EntityStore> store() {
    fs::path dir = qor::host_path(kStore).path;
    fs::create_directories(dir);
    return qor::edb::EntityStore::open(dir);
  }
  // Returns the new entity's id. The name goes in as a length byte and its bytes, without being
  // cut, so it must fit ENM.
  int32_t file(int16_t jk, int8_t fk, const std::string& name) {
    EREC r{};
    r.JK = jk;
    r.FK = fk;
    r.OPRC_ID = -1;
    r.ENM[0] = uint8_t(name.size());
    std::memcpy(r.ENM + 1, name.data(), name.size());
    return store()->put_entity(0, r);
  }
  std::string name_of(int32_t id) {
    EREC r{};
    if (!store()->entity(id, r)) return "?";
    return std::string(reinterpret_cast<const char*>(r.ENM + 1), r.ENM[0]);
  }
  // The drawing: lines through (0, 0), element i linked to entities[i].
  void drawing(const std::vector<int32_t>& entities) {
    {
      // The builder lives in a block of its own so that it is gone before DB_OPEN_LONG opens the
      // same drawing.
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      // The ends of each line mirror each other about the origin: i = 1 runs from (-10, -7) to
      // (10, 7), i = 6 from (-10, 8) to (10, -8).
      for (size_t i = 0; i < entities.size(); ++i)
        b.line(-10, -10 + 3.0 * double(i), 10, 10 - 3.0 * double(i));
      if (entities.empty()) b.line(50, 50, 60, 50);
    }
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    for (size_t i = 0; i < entities.size(); ++i) {
      // Element numbers count from 1 in drawing order, so line i is element i + 1; the entity's id
      // goes right behind it at offset 290.
      uint8_t block[736] = {};
      qor::st_i16(block, 47);
      qor::st_i32(block + 286, int32_t(i + 1));
      qor::st_i32(block + 290, entities[i]);
      y4dbcal::control(dbcb, block);
    }
    ASSERT_EQ(DB_CLOSE(dbcb), 0);
  }
  // One run of EDBPICK with its arguments and script; the session compared
  // with golden/<golden>.
  Answer run(int16_t jk, int fk, int32_t mode, const std::string& shown, const std::string& script,
             const std::string& golden) {
    // The order and widths must be those of EDBPICK's C_RECV calls: i16, u8, i32, then the name.
    const fs::path send = host_.write(
        "send.msg", "i16 " + std::to_string(jk) + "\nu8 " + std::to_string(fk) + "\ni32 " +
                        std::to_string(mode) + "\npstr " + shown + "\n");
    const fs::path scr = host_.write("script.txt", script);
    const fs::path rec = host_.dir() / (golden + ".rec");
    auto r = host_.host({"run", "EDBPICK", "--send", send.string(), "--recv", "64"},
                        {{"QOR_LENT_DRAWING", kDrawing},
                         {"QOR_CONSOLE_SCRIPT", scr.string()},
                         {"QOR_CONSOLE_RECORD", rec.string()}});
    EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
    Answer a;
    size_t at = r.out.find("recv 1: 64 bytes:");
    if (at == std::string::npos) {
      ADD_FAILURE() << r.out;
      return a;
    }
    // The marker is 17 characters long; what follows it up to the line's end is the answer in hex,
    // where 4A 49 44 gives "JID".
    std::istringstream hex(r.out.substr(at + 17, r.out.find('\n', at) - at - 17));
    std::string bytes;
    for (std::string h; hex >> h;) bytes += char(std::stoi(h, nullptr, 16));
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    std::istringstream in(bytes);
    std::string w;
    in >> w >> a.jid >> w >> a.key >> w;
    // Names can begin with blanks, which >> would swallow. The rest of the text is one separating
    // blank and then the name, and only that one is removed, so "    12#" keeps its own four.
    std::getline(in, a.enm);
    if (!a.enm.empty() && a.enm[0] == ' ') a.enm.erase(0, 1);
    expect_golden(golden + ".txt", snapshots(qortest::read_file(rec)));
    return a;
  }
  // The snapshots of a record file.
  static std::string snapshots(const std::string& record) {
    std::string out;
    // Each piece runs from its marker through the next "---" at a line's end, and the search goes
    // on behind it. Without such an end the rest of the record is taken and the loop stops.
    for (size_t at = 0; (at = record.find("--- snapshot ", at)) != std::string::npos;) {
      size_t end = record.find("---\n", at + 4);
      out += record.substr(at, end == std::string::npos ? std::string::npos : end + 4 - at);
      at = end == std::string::npos ? record.size() : end + 4;
    }
    return out;
  }
  static void expect_golden(const std::string& name, const std::string& got) {
    const std::string path = std::string(E2E_GOLDEN) + "/" + name;
    // A value beginning with 1 rewrites the golden file and compares nothing, so the screens
    // cannot fail the test in such a run.
    if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
      qortest::write_file(path, got);
      return;
    }
    EXPECT_EQ(got, qortest::read_file(path)) << name;
  }

  qortest::HostWorkspace host_;
};

TEST_F(EntityInputE2e, ModeOneRegistersEntityTwelveWithItsChild) {
  drawing({});
  Answer a = run(101, 1, 1, "", "snapshot number\ntype 12\n", "register");
  EXPECT_EQ(a.key, 0);
  EXPECT_EQ(a.enm, "    12#");
  ASSERT_GT(a.jid, 0);
  EREC r{};
  ASSERT_TRUE(store()->entity(a.jid, r));
  EXPECT_EQ(r.JK, 101);
  EXPECT_EQ(r.FK, 1);
  EXPECT_GT(store()->next_child(a.jid, 101, 0), 0);
}

TEST_F(EntityInputE2e, ModeTwoRenamesOldToNew) {
  drawing({});
  int32_t e12 = file(1, 1, "   12#OLD");
  Answer a = run(101, 1, 2, "   12#OLD", "key 4\nsnapshot name\ntype NEW\n", "rename");
  EXPECT_EQ(a.key, 0);
  EXPECT_EQ(a.jid, e12);
  EXPECT_EQ(a.enm, "   12#NEW");
  EXPECT_EQ(name_of(e12), "   12#NEW");
}

TEST_F(EntityInputE2e, ACurveIsFoundForADLineRequest) {
  drawing({});
  // Filed with figure kind 29, while the request below asks for kind 10: the field still has to
  // answer with this entity.
  int32_t curve = file(9, 29, "   40#CURVE");
  Answer a = run(0, 10, 1, "", "snapshot number\ntype 40\n", "curve");
  EXPECT_EQ(a.jid, curve);
  EXPECT_EQ(a.enm, "   40#CURVE");
}

TEST_F(EntityInputE2e, TheRangeP1ToQ3IsRefused) {
  drawing({});
  file(1, 1, "  101#P1");
  file(1, 1, "  103#Q3");
  Answer a = run(0, 1, 0, "",
                 "type \"P1\" 18\nsnapshot range\ntype Q3\nsnapshot message\nkey 7\n", "range");
  EXPECT_EQ(a.jid, 0);
  EXPECT_EQ(a.key, 7);  // the window refused, the field then ended by the script
  // Still the two entities filed above: the refused range registered nothing.
  EXPECT_EQ(store()->count(), 2);
}

TEST_F(EntityInputE2e, APickOverSevenEntitiesShowsSevenRowsFiveVisible) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 7; ++i) ids.push_back(file(1, 1, "  10" + std::to_string(i) + "#P" + std::to_string(i)));
  drawing(ids);
  // All seven lines meet at the pick point, so one pick finds every entity. Six presses of key 3
  // then step from the first row to the seventh.
  Answer a = run(0, 1, 1, "",
                 "pick 0 0 0.5\nsnapshot list\nkey 3\nkey 3\nkey 3\nkey 3\nkey 3\nkey 3\n"
                 "snapshot seventh\nkey 0\n",
                 "pick");
  EXPECT_EQ(a.key, 6);
  EXPECT_EQ(a.jid, ids[0]);  // the newest element first: the seventh row is P1
  EXPECT_EQ(a.enm, "  101#P1");
}

}  // namespace
