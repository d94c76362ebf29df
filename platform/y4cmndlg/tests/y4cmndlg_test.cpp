// The file dialogs answered from console scripts, and path shortening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4conlib/console.h"

namespace {

struct Result {
  std::string path;
  // 99 is neither of the dialog's answers, so a result left unwritten would show up in the
  // comparison.
  int32_t err = 99;
};

using Dialog = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int32_t*);

// Runs one dialog from a fresh console, so no window or script is carried over between cases. The
// path needs a named buffer because it is read back after the call; the other texts are
// temporaries, which live until the call returns.
Result run(Dialog dlg, const char* script, std::string_view folder, std::string_view name) {
  qor::con::reset();
  qor::con::use_script(script);
  qor::PStr path(name);
  Result r;
  dlg(qor::PStr("ファイルを選択").raw(), qor::PStr("Tessara図面|*.0*").raw(), qor::PStr(folder).raw(), path.raw(),
      &r.err);
  r.path = path.str();
  return r;
}

TEST(FileDialog, ScriptChoosesOrCancels) {
  struct Case {
    const char* script;
    const char* folder;
    const char* name;
    const char* path;
    int32_t err;
  } cases[] = {
      {"type PLAN.001\n", "D:\\LAYSET", "", "D:\\LAYSET\\PLAN.001", 0},
      {"type plan.001\n", "D:\\", "", "D:\\plan.001", 0},          // the root keeps its one "\"
      {"key enter\n", "D:\\LAYSET", "OLD.001", "D:\\LAYSET\\OLD.001", 0},  // the name shown is taken
      {"type E:\\X\\Y.001\n", "D:\\LAYSET", "", "E:\\X\\Y.001", 0},   // a full path as it stands
      {"type \\TOP.001\n", "D:\\LAYSET", "", "D:\\TOP.001", 0},        // a root on the folder's drive
      {"type \"A.001\" 8\n", "D:\\表", "", "D:\\表\\A.001", 0},         // 0x5C second byte is no separator
      {"key cancel\n", "D:\\LAYSET", "OLD.001", "OLD.001", -1},
      {"key up\nkey enter\n", "D:\\", "", "", -1},  // nothing chosen: the buzzer, then the script ends
  };
  for (const Case& c : cases) {
    Result r = run(DC_FILEOPENDIALOG_EX, c.script, c.folder, c.name);
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_EQ(r.path, c.path) << c.script;
  }
  // a path past 255 bytes is refused and the dialog waits again
  const std::string deep = "D:\\" + std::string(240, 'F');
  // The folder is 243 bytes long. With a separator and the 16-byte first name the path would be
  // 260 bytes and is refused; with "N.001" it is 249 and is accepted.
  Result r = run(DC_FILECLOSEDIALOG_EX, "type NAME12345678.001\ntype N.001\n", deep, "");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.path, deep + "\\N.001");
}

TEST(FileDialog, WindowShowsKindsFolderAndName) {
  qor::con::reset();
  // The snapshot is taken while the name field waits; the cancel then lets the call return.
  qor::con::use_script("snapshot\nkey cancel\n");
  qor::PStr path("OLD.001");
  // Starts as 0, the answer for a chosen file, so the -1 expected at the end must come from the
  // dialog.
  int32_t err = 0;
  DC_FILECLOSEDIALOG_EX(qor::PStr("ファイル名を指定").raw(), qor::PStr("|Tessara図面|*.0*|DXF図面|*.DXF").raw(),
                        qor::PStr("D:\\LAYSET").raw(), path.raw(), &err);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  EXPECT_EQ(qor::con::snapshots()[0], reinterpret_cast<const char*>(u8R"(window #1 52x4 title "ファイル名を指定"
cursor 3,5 colour -1 attribute 0
|Tessara図面 (*.0*)                                  |
|DXF図面 (*.DXF)                                     |
|場所:D:\LAYSET                                      |
|名前:OLD.001                                        |
colours
|1111111111111111111111111111111111111111111111111111|
|1111111111111111111111111111111111111111111111111111|
|1111111111111111111111111111111111111111111111111111|
|1111111111111111111111111111111111111111111111111111|
)"));
  EXPECT_EQ(err, -1);
}

// The callback type carries no pointer to caller data, so the calls are recorded in globals.
int32_t g_calls = 0, g_code = -1;
int32_t callback(int32_t, int32_t code, int32_t) {
  ++g_calls;
  g_code = code;
  return 0;
}

TEST(FileDialog, KindClickCallsTheCallbackAndWaitsOn) {
  qor::con::reset();
  qor::con::use_script("click 1 3\ntype S.SFC\n");
  qor::PStr path("");
  int32_t answer = 99;
  DC_FILEOPENDIALOG_EX2(qor::PStr("開く").raw(), qor::PStr("図面|*.0*|SFC|*.SFC|P21|*.P21").raw(),
                        qor::PStr("B:\\").raw(), callback, path.raw(), &answer);
  // A count of one also shows that the ending of the typed name is not passed to the callback.
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_code, 1);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(path.str(), "B:\\S.SFC");
}

TEST(CutCabinetPath, KeepsDriveAndWholeTrailingComponents) {
  struct Case {
    const char* path;
    int32_t width;
    const char* out;
  } cases[] = {
      {"D:\\A\\B\\C.001", 20, "D:\\A\\B\\C.001"},
      {"D:\\LONGFOLDER\\SUB\\PLAN.001", 20, "D:\\...\\SUB\\PLAN.001"},
      {"D:\\LONGFOLDER\\SUB\\PLAN.001", 15, "D:\\...\\PLAN.001"},
      {"D:\\LONGFOLDER\\SUB\\PLAN.001", 6, "AN.001"},
      {"D:\\X\\表表表", 5, "表表"},  // never half a character
      {"", 10, ""},
      {"D:\\A", 0, ""},
  };
  // The shortened head "D:\...\" takes 7 bytes. At width 20 "SUB\PLAN.001" fits with 19 in all; at
  // 15 "PLAN.001" fits exactly; at 6 only the last bytes are left. In the double-byte case five
  // bytes would split a character, so four are kept.
  for (const Case& c : cases) {
    uint8_t out[256];
    CUTCABINETPATH(qor::PStr(c.path).raw(), c.width, out);
    EXPECT_EQ(std::string(qor::pstr_view(out)), c.out) << c.path << " " << c.width;
  }
}

}  // namespace
