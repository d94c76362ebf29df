// Register and call of layer-sets run in process on the host's drawing:
// what a layer-set file holds, what a call adds, the refusals (another
// version, a file held by another user, a drive not ready or short of
// space) and the file dialogs of the current build.
#include <map>
#include <set>

#include "current/layset_file.h"
#include "db_ctl.h"
#include "dlg_mask.h"
#include "file_srv.h"
#include "gx_net.h"
#include "inp_srv.h"
#include "layset_support.h"
#include "qcore/settings.h"
#include "y4appkit/runtime.h"
#include "y4cad_et/y4cad_et.h"
#include "y4cstdrv/y4cstdrv.h"
#include "y4dir_lo/y4dir_lo.h"
#include "layset.h"
#include "y4nubexd/y4nubexd.h"

using namespace layset_test;

namespace {

constexpr const char* kSetFile = "B:\\LAYSET\\PLAN.001";

std::string pstr(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

void make_folder(const char* suite_path) {
  std::filesystem::create_directories(qor::host_path(suite_path).path);
}

// Drive free-space marks of the workspace (units of 1024 bytes).
void set_free(char drive, int32_t units) {
  qortest::write_file(qor::Workspace::settings_dir() / "drives.ini",
                      "[FREE]\r\n" + std::string(1, drive) + "=" + std::to_string(units) + "\r\n");
}

struct Paper {
  double frame[4], size[4];
  std::string msg, pname, selnam;
  int16_t pnum = 0;
  uint8_t mode[2048];
};

Paper paper_of(const char* path) {
  Paper p{};
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 0, 1) != 0) return p;
  get_pframe(&cb, &p.frame[0], &p.frame[1], &p.frame[2], &p.frame[3]);
  get_psize(&cb, &p.size[0], &p.size[1], &p.size[2], &p.size[3]);
  uint8_t t[256] = {};
  get_pmsg(&cb, t);
  p.msg = pstr(t);
  get_pname(&cb, t, &p.pnum);
  p.pname = pstr(t);
  get_selnam(&cb, t);
  p.selnam = pstr(t);
  get_mode_inf(&cb, 0, p.mode, 2048);
  db_close(&cb);
  return p;
}

}  // namespace

TEST_F(LaySetTest, RegisterWritesTheMarkedLayersWithViewsPaperAndMode) {
  make_folder("B:\\LAYSET");
  register_layers({3, 5}, kSetFile);
  stop();

  EXPECT_EQ(element_layers(kSetFile), (std::multiset<int16_t>{3, 5, 5}));
  auto defs = layers_of(kSetFile);
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_EQ(defs[3], (LayerDef{"層3", 3, 0, 3}));
  EXPECT_EQ(defs[5], (LayerDef{"層5", 5, 2, 5}));
  EXPECT_EQ(defs[1], (LayerDef{"手入力データ", 1, 0, 0}));  // added: the file had none
  EXPECT_EQ(dfa_layer_name(kSetFile, 1), "手入力データ");
  EXPECT_EQ(dfa_layer_name(kSetFile, 3), "層3");

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, kSetFile, 0, 1), 0);
  char gname[258] = {};
  get_gname_ex(&cb, 0, gname);
  EXPECT_EQ(std::string(gname), "手入力データ");
  int16_t max = 0;
  max_vfno(&cb, &max);
  ASSERT_EQ(max, 2);
  dfa_vfield_rec v1{}, v2{};
  rep_vfield(&cb, 1, &v1);
  rep_vfield(&cb, 2, &v2);
  db_close(&cb);
  uint8_t block[72];
  EXPECT_EQ(pstr(v1.name), "VIEW1");
  view_block(100, block);
  EXPECT_EQ(std::memcmp(v1.block, block, 72), 0);
  EXPECT_EQ(pstr(v2.name), "VIEW2");
  EXPECT_EQ(v2.number, -2);  // the current view field stays current

  Paper src = paper_of(kDrawing), got = paper_of(kSetFile);
  EXPECT_EQ(std::memcmp(src.frame, got.frame, sizeof src.frame), 0);
  EXPECT_EQ(std::memcmp(src.size, got.size, sizeof src.size), 0);
  EXPECT_EQ(got.msg, "PAPER1");
  EXPECT_EQ(got.pname, "A3");
  EXPECT_EQ(got.pnum, 1);
  EXPECT_EQ(got.selnam, "SEL1");
  EXPECT_EQ(std::memcmp(src.mode, got.mode, 2048), 0);
}

TEST_F(LaySetTest, RegisteringLayerOneKeepsItsOwnDefinition) {
  make_folder("B:\\LAYSET");
  register_layers({1, 4}, kSetFile);
  stop();
  auto defs = layers_of(kSetFile);
  EXPECT_EQ(defs[1], (LayerDef{"層1", 1, 1, 1}));
  EXPECT_EQ(defs[4], (LayerDef{"層4", 4, 1, 4}));
  EXPECT_EQ(element_layers(kSetFile), (std::multiset<int16_t>{1, 4}));
}

TEST_F(LaySetTest, CallAddsTheElementsAndOverwritesTheDefinitions) {
  make_folder("B:\\LAYSET");
  register_layers({3, 5}, kSetFile);
  stop();
  build_drawing(kOther, 7);
  {  // layer 3 of the other drawing under another name and colour
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kOther), 0);
    double trans[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
    DEF_LAYER_EX(dbcb, 3, "OLD", 1, 2, 0, trans, 9);
    DB_CLOSE(dbcb);
  }
  Paper before = paper_of(kOther);
  start(kOther);
  call_layers(kSetFile, {3, 5});
  stop();

  auto defs = layers_of(kOther);
  EXPECT_EQ(defs[3], (LayerDef{"層3", 3, 0, 3}));
  EXPECT_EQ(defs[5], (LayerDef{"層5", 5, 2, 5}));
  EXPECT_EQ(defs[1], (LayerDef{"層1", 1, 1, 1}));  // not marked: as it was
  auto layers = element_layers(kOther);
  EXPECT_EQ(layers.count(3), 2u);
  EXPECT_EQ(layers.count(5), 4u);
  EXPECT_EQ(layers.size(), 13u);
  Paper after = paper_of(kOther);
  EXPECT_EQ(after.msg, "PAPER7");  // paper and mode stay the drawing's own
  EXPECT_EQ(std::memcmp(before.mode, after.mode, 2048), 0);
}

TEST_F(LaySetTest, CallRefusesAFileOfAnotherVersionAndChangesNothing) {
  make_folder("B:\\LAYSET");
  register_layers({3, 5}, kSetFile);
  {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kSetFile), 0);
    SET_VERSION(dbcb, 251);
    DB_CLOSE(dbcb);
  }
  auto before = drawfix::read_elements(kDrawing);
  qor::con::use_script("key 0\n");
  call_layers(kSetFile, {3, 5});
  EXPECT_TRUE(shown("バージョンが違う為，ロードできません"));
  EXPECT_FALSE(shown("ロード中です"));
  stop();
  EXPECT_EQ(drawfix::read_elements(kDrawing), before);
  EXPECT_EQ(layers_of(kDrawing)[3].name, "層3");
}

TEST_F(LaySetTest, CallNeverMakesAMissingLayerSetFile) {
  const char* missing = "B:\\LAYSET\\NONE.001";
  make_folder("B:\\LAYSET");
  tiertool::INIT();
  LAYSELDLGINIT2(kDrawing);  // the catalogue of a drawing that exists
  LAY_BUFF_SETTING(kDrawing);
  mark({3});
  LAY_DB_COPY(tiertool::kCopyCall, missing, "********");
  LAYSELDLGFINI();
  EXPECT_FALSE(exists(missing));
  EXPECT_EQ(element_layers(kDrawing).count(3), 1u);
}

TEST_F(LaySetTest, DeviceCheckCodes) {
  make_folder("B:\\LAYSET");
  DB_CTL_INIT();  // the open drawing's name and size
  int32_t size_kb = (FILESIZE(qor::PStr(std::string_view(tiertool::CUR_DB_NAME)).raw()) + 1023) / 1024;
  ASSERT_GT(size_kb, 0) << tiertool::CUR_DB_NAME;
  qortest::write_suite_file("B:\\LAYSET\\OLD.001", std::string(2048, 'x'));  // 2 kB replaced
  struct Case {
    const char* what;
    char drive;
    int32_t free_kb;
    const char* name;
    int32_t code;
  };
  const Case cases[] = {
      {"drive not ready", 'Q', 100000, "Q:\\X.001", tiertool::UNBUSY_DRIVE_ERR},
      {"free equal to the size", 'B', size_kb, kSetFile, tiertool::DRIVE_SIZE_ERR},
      {"one more free", 'B', size_kb + 1, kSetFile, 0},
      {"the replaced file counts as free", 'B', size_kb - 1, "B:\\LAYSET\\OLD.001", 0},
  };
  for (const Case& c : cases) {
    set_free('B', c.free_kb);
    int32_t rtn = -1;
    DRAFT_DEVICE_CHECK(c.drive, c.name, &rtn);
    EXPECT_EQ(rtn, c.code) << c.what;
  }
  DB_CTL_FINISH();
}

TEST_F(LaySetTest, StartSavesTheDrawingAndEndGivesItsChangedFlagBack) {
  SET_ZUMEN_UPDATE_FLG(DBCB);
  DB_CTL_INIT();
  EXPECT_EQ(GET_ZUMEN_UPDATE_FLG(DBCB), 0);  // saved
  EXPECT_TRUE(tiertool::CUR_DB_UPDATE);
  DB_CTL_FINISH();
  EXPECT_NE(GET_ZUMEN_UPDATE_FLG(DBCB), 0);
}

TEST_F(LaySetTest, ALayerSetHeldByAnotherUserIsNeitherReadNorOverwritten) {
  make_folder("B:\\LAYSET");
  register_layers({3}, kSetFile);
  qor::PStr file{std::string_view(kSetFile)};
  ASSERT_EQ(CADZUMENLOCK(file.raw()), 0);  // another user's open
  qor::con::use_script("key 5\nkey 5\n");
  GXNET_LOCK_INIT();
  EXPECT_FALSE(GXNET_LOCK_CHECK(kSetFile));
  EXPECT_TRUE(shown("使用中の為上書き出来ません"));
  bool flg = true;
  GXNET_LOCK_ON(kSetFile, &flg);
  EXPECT_FALSE(flg);
  EXPECT_TRUE(shown("使用中の為呼び出せません"));
  CADZUMENUNLOCK(file.raw());

  // A free file: locked by the editor until the lock ends.
  EXPECT_TRUE(GXNET_LOCK_CHECK("B:\\LAYSET\\NONE.001"));  // not there
  GXNET_LOCK_ON(kSetFile, &flg);
  EXPECT_TRUE(flg);
  EXPECT_TRUE(CADZUMENLOCKING(file.raw()));
  GXNET_LOCK_FINISH();
  EXPECT_FALSE(CADZUMENLOCKING(file.raw()));
}

// ------------------------------------------------------------ file dialogs

TEST(LaySetFiles, FilterOfTheListedKinds) {
  struct Case {
    std::vector<int32_t> kinds;
    const char* filter;
  };
  const Case cases[] = {
      {{1}, "Tessara図面|*.0*"},
      {{1, 2, 1}, "Tessara図面|*.0*|DXF図面|*.DXF"},
      {{0}, "すべて|*.*"},
      {{}, "すべて|*.*"},
      {{12, -1, 11, 10}, "LHA圧縮ﾌｧｲﾙ|*.LZH"},
  };
  for (const Case& c : cases) {
    DLGMASKCLEAR();
    for (int32_t k : c.kinds) DLGMASKADD(k);
    uint8_t mask[81] = {};
    DLGMASKMAKE(mask);
    EXPECT_EQ(pstr(mask), c.filter);
  }
  DLGMASKCLEAR();  // a 33rd kind is not taken
  for (int i = 0; i < 32; ++i) DLGMASKADD(0);
  DLGMASKADD(3);
  uint8_t mask[81] = {};
  DLGMASKMAKE(mask);
  EXPECT_EQ(pstr(mask), "すべて|*.*");
}

TEST(LaySetFiles, FullPathAndTrimming) {
  struct Case {
    const char* bin;
    const char* name;
    const char* full;
  };
  static const std::string long_bin(76, 'F');
  const Case cases[] = {
      {"********", " PLAN.001 ", "D:\\ PLAN.001"},
      {"", "PLAN.001", "D:\\PLAN.001"},
      {"LAYSET\\SUB", "PLAN.001", "D:\\LAYSET\\SUB\\PLAN.001"},
      {long_bin.c_str(), "PLAN.001", ""},
  };
  for (const Case& c : cases) {
    char name[81] = {};
    std::strcpy(name, c.name);
    MAKE_FULLPATH_FNAME('D', c.bin, name);
    if (c.full[0] != 0) EXPECT_EQ(std::string(name), c.full);
    else EXPECT_EQ(std::strlen(name), 80u);  // cut to 80 bytes
  }
  char path[81] = "ｺﾐｭﾆｹｰｼｮﾝ\\ｺﾐｭﾆｹｰｼｮﾝ";
  DELSMALLYU(path);
  EXPECT_EQ(std::string(path), "ｺﾐﾆｹｰｼｮﾝ\\ｺﾐｭﾆｹｰｼｮﾝ");
}

TEST(LaySetFiles, FolderTestLeavesTheCurrentFolder) {
  qortest::TempWorkspace ws;
  make_folder("B:\\LAYSET\\SUB");
  make_folder("B:\\ELSE");
  ASSERT_EQ(_cSetDir("B:\\ELSE"), 0);
  EXPECT_TRUE(DIRSTAT("B:\\LAYSET\\SUB"));
  EXPECT_FALSE(DIRSTAT("B:\\LAYSET\\NONE"));
  EXPECT_TRUE(DIRSTAT("B:\\********"));
  EXPECT_FALSE(DIRSTAT("Q:\\LAYSET"));  // a drive the workspace does not have
  // A drive that is not ready but that the workspace has: the folder
  // library's answer holds.
  ASSERT_TRUE(qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "NOTREADY", "D", "1"));
  std::filesystem::create_directories(ws.root() / "drives" / "D");
  EXPECT_TRUE(DIRSTAT("D:\\LAYSET"));
  ASSERT_TRUE(qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "NOTREADY", "D", "0"));
  EXPECT_FALSE(DIRSTAT("D:\\LAYSET"));  // ready now: the folder is tested
  char dir[Y4CSTDRV_DIR_SIZE] = {};
  _cGetDir('B', dir);
  EXPECT_EQ(std::string(dir), "B:\\ELSE");
  _cSetDir("B:\\");
}

class LaySetDialogs : public contest::ConsoleTest {
 protected:
  cnv_rec choose(bool load, char drv, const char* bin, const std::string& script, bool* answer) {
    cnv_rec rec{};
    rec.drv = uint8_t(drv);
    qor::pstr_set(rec.binnam, bin, 80);
    qor::pstr_set(rec.fnam, "", 80);
    qor::con::use_script(script + "snapshot\n");
    *answer = load ? INPUTDLGSELECTLOAD(&rec) : INPUTDLGSELECTSAVE(&rec);
    return rec;
  }
  qortest::TempWorkspace ws_;
};

TEST_F(LaySetDialogs, ChoiceIsSplitIntoDriveFolderAndName) {
  struct Case {
    const char* start_bin;
    const char* typed;
    const char* shown_folder;  // where the dialog starts
    const char* binnam;
    const char* fnam;
  };
  const Case cases[] = {
      {"********", "d:\\layset\\plan.001", "場所:D:\\", "LAYSET", "PLAN.001"},
      {"LAYSET\\", "D:\\PLAN.001", "場所:D:\\LAYSET", "********", "PLAN.001"},
      {"", "plan.001", "場所:D:\\", "********", "PLAN.001"},
  };
  for (const Case& c : cases) {
    bool ok = false;
    cnv_rec rec = choose(false, 'D', c.start_bin, std::string("type ") + c.typed + "\n", &ok);
    EXPECT_TRUE(ok) << c.typed;
    EXPECT_EQ(rec.drv, 'D');
    EXPECT_EQ(pstr(rec.binnam), c.binnam) << c.typed;
    EXPECT_EQ(pstr(rec.fnam), c.fnam) << c.typed;
    // The log writes a "\\" as two.
    std::string want = contest::shown(c.shown_folder);
    for (size_t at = want.find('\\'); at != std::string::npos; at = want.find('\\', at + 2))
      want.insert(at, 1, '\\');
    bool started = false;
    for (auto& l : qor::con::call_log())
      if (l.find(want) != std::string::npos) started = true;
    EXPECT_TRUE(started) << c.shown_folder;
    qor::con::reset();
  }
}

TEST_F(LaySetDialogs, APathOverEightyBytesIsRefusedAndAskedAgain) {
  std::string eighty = "D:\\" + std::string(73, 'A') + ".001";  // 80 bytes
  ASSERT_EQ(eighty.size(), 80u);
  bool ok = false;
  cnv_rec rec = choose(false, 'D', "", "type D:\\B" + eighty.substr(2) + "\nkey 0\ntype " + eighty + "\n", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(pstr(rec.fnam), std::string(73, 'A') + ".001");
  int messages = 0;
  for (auto& l : qor::con::call_log())
    if (l.find(contest::shown("ﾌｫﾙﾀﾞ階層が深いかﾌｧｲﾙ名称が長すぎます")) != std::string::npos) ++messages;
  EXPECT_EQ(messages, 1);
}

TEST_F(LaySetDialogs, CancelAndAMissingFileToOpenAnswerFalse) {
  bool ok = true;
  cnv_rec rec = choose(false, 'D', "LAYSET", "key 7\n", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(pstr(rec.binnam), "LAYSET");  // unchanged
  rec = choose(true, 'B', "", "type B:\\NONE.001\n", &ok);
  EXPECT_FALSE(ok);
  qortest::write_suite_file("B:\\SET.001", "x");
  rec = choose(true, 'B', "", "type b:\\set.001\n", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(pstr(rec.fnam), "SET.001");
}

// ------------------------------------------------------------ register through the dialog

TEST_F(LaySetTest, RegisterCopiesTheWorkFileOntoTheChosenFile) {
  make_folder("B:\\LAYSET");
  LAYSELDLGINIT("");
  LAY_BUFF_SETTING("********");
  mark({3, 5});
  qor::con::use_script("type B:\\LAYSET\\PLAN.001\n");
  tiertool::current::FILE_PROC();
  EXPECT_EQ(element_layers(kSetFile), (std::multiset<int16_t>{3, 5, 5}));
  std::string work = std::string(1, char(GET_CUR_DRIVE())) + ":TIERTOOL.WF1";
  EXPECT_FALSE(L_FSTAT(qor::PStr(work).raw()));
  uint8_t slot[256] = {};
  GETPATHNAME(150, slot);
  EXPECT_EQ(pstr(slot), "B:\\LAYSET");  // the folder is remembered
  EXPECT_EQ(y4cad_et::current_binder(), "B:\\LAYSET");
  EXPECT_FALSE(CADZUMENLOCKING(qor::PStr(kSetFile).raw()));  // released after writing

  // A copy that fails keeps the work file and says so.
  qor::con::reset();
  qor::con::use_script("type B:\\NOFOLDER\\PLAN.001\nkey 0\n");
  tiertool::current::FILE_PROC();
  EXPECT_TRUE(shown("ファイルの複写に失敗しました"));
  EXPECT_TRUE(L_FSTAT(qor::PStr(work).raw()));
  EXPECT_EQ(element_layers(work.c_str()), (std::multiset<int16_t>{3, 5, 5}));
  LAYSELDLGFINI();
}

TEST_F(LaySetTest, RegisterStopsOnADriveShortOfSpace) {
  make_folder("B:\\LAYSET");
  set_free('B', 0);
  LAYSELDLGINIT("");
  LAY_BUFF_SETTING("********");
  mark({3});
  qor::con::use_script("type B:\\LAYSET\\PLAN.001\nkey 0\n");
  tiertool::current::FILE_PROC();
  LAYSELDLGFINI();
  EXPECT_TRUE(shown("ディスクの残容量不足です"));
  EXPECT_FALSE(exists(kSetFile));
}

// Where the register's dialog starts: the remembered folder (its word
// "ｺﾐｭﾆｹｰｼｮﾝ" shortened), or, when that folder is gone, the default binder
// folder on the drive of folder 11, which is then remembered.
TEST_F(LaySetTest, DialogStartsInTheRememberedOrTheDefaultFolder) {
  qor::dirs::set_folder(11, "D:\\SYS\\");
  make_folder("D:\\SYS");
  make_folder("D:\\LAYSET\\PLAN");
  make_folder("B:\\ｺﾐﾆｹｰｼｮﾝ");
  qortest::write_file(qor::Workspace::settings_dir() / "cfrmsv.ini", "[DEFAULT]\r\n3=LAYSET\\PLAN\r\n");
  struct Case {
    const char* slot;
    const char* shown;
    const char* remembered;
  };
  const Case cases[] = {
      {"B:\\ｺﾐｭﾆｹｰｼｮﾝ", "場所:B:\\\\ｺﾐﾆｹｰｼｮﾝ", "B:\\ｺﾐｭﾆｹｰｼｮﾝ"},
      {"B:\\GONE", "場所:D:\\\\LAYSET\\\\PLAN", "D:\\LAYSET\\PLAN"},
      {"", "場所:D:\\\\LAYSET\\\\PLAN", "D:\\LAYSET\\PLAN"},
  };
  LAYSELDLGINIT("");
  for (const Case& c : cases) {
    qor::con::reset();
    SETPATHNAME(150, qor::PStr(c.slot).raw());
    qor::con::use_script("key 7\n");
    tiertool::current::FILE_PROC();
    EXPECT_TRUE(shown(c.shown)) << c.slot;
    uint8_t slot[256] = {};
    GETPATHNAME(150, slot);
    EXPECT_EQ(pstr(slot), c.remembered) << c.slot;
  }
  LAYSELDLGFINI();
}

// A call that ends in its dialog still ends the layer table's start: the
// drawing saved at the start gets its changed flag back.
TEST_F(LaySetTest, ACancelledCallGivesTheChangedFlagBack) {
  SET_ZUMEN_UPDATE_FLG(DBCB);
  qor::con::use_script("key 7\n");
  LAY_LOAD_MAIN();
  EXPECT_NE(GET_ZUMEN_UPDATE_FLG(DBCB), 0);
  EXPECT_FALSE(tiertool::CUR_DB_UPDATE);
}
