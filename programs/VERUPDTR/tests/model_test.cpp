// The installer's command line: a table over a workspace with a media
// beside the program and a folder without one; host folders as suite
// folders.
#include <gtest/gtest.h>

#include "command_line.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

TEST(CommandLine, Table) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("A:\\PROG\\VelmarUP.INF", "x\r\n");
  std::filesystem::create_directories(qor::host_path("A:\\BARE\\").path);
  qor::set_current_drive('B');
  qor::set_current_folder('B', "\\WORK\\");
  struct Case {
    std::vector<std::string> args;
    const char* program;
    std::string media;
    bool install;
  };
  const std::string so = "ソ";  // code page 932: a trail byte 0x5C
  const Case cases[] = {
      {{"/DD:\\DISK1\\"}, "", "D:\\DISK1", true},                        // one trailing "\" goes
      {{"/dd:\\disk1\\\\"}, "", "D:\\DISK1\\", true},                    // only one, upper case
      {{"/DD:\\MY", "MEDIA", "DISK\\"}, "", "D:\\MY MEDIA DISK", true},  // split by blanks, joined
      {{"MEDIA", "/DD:\\M"}, "", "D:\\M", true},                          // nothing joins before "/D"
      {{"/DD:\\M", "/X", "A"}, "", "D:\\M A", true},                      // other options are passed over
      {{"/D"}, "", "B:\\WORK", true},                                     // the current folder
      {{"/DD:\\" + so}, "", "D:\\" + so, true},                           // a trail byte is no separator
      {{"/I", "/DD:\\M"}, "", "D:\\M", true},
      {{"/INSTALL"}, "A:\\PROG", "A:\\PROG", true},
      {{"/U"}, "", "", false},
      {{"/UNDO", "/DD:\\M"}, "", "D:\\M", false},
      {{}, "A:\\PROG", "A:\\PROG", true},  // the media beside the program
      {{}, "A:\\BARE", "", true},          // no control file there
      {{}, "", "", true},
      {{"/DD:\\M"}, "A:\\PROG", "D:\\M", true},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined + "| " + c.program);
    const verup::CommandLine line = verup::ReadCommandLine(c.args, c.program);
    EXPECT_EQ(line.media, c.media);
    EXPECT_EQ(line.install, c.install);
  }
}

TEST(CommandLine, SuiteFolderOfHostFolder) {
  qortest::TempWorkspace ws;
  const auto media = ws.drive('D') / qor::cp932_to_utf8("媒体") / "DISK 1";
  std::filesystem::create_directories(media);
  EXPECT_EQ(verup::SuiteFolderOf(media), "D:\\媒体\\DISK 1");
  EXPECT_EQ(verup::SuiteFolderOf(ws.drive('D')), "D:");
  EXPECT_EQ(verup::SuiteFolderOf(ws.root()), "");
  EXPECT_EQ(verup::SuiteFolderOf("/"), "");
}

}  // namespace
