// The output-mode settings file, text cutting and the run-time services.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/outmode.h"
#include "y4appkit/runtime.h"
#include "y4appkit/textcut.h"

namespace {

namespace fs = std::filesystem;

qor::PStr P(std::string_view s) { return qor::PStr(s); }

std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Every case in one run: the record the library keeps lives as long as the
// process, so the order of the steps is part of each case.
TEST(OutputMode, SettingsFileCases) {
  qortest::TempWorkspace ws;
  qor::set_current_drive('B');
  const fs::path file = ws.drive('B') / "SVYSENSE.INF";
  int32_t sense = 0, device = 0;

  // No file: both answer 1 and no file is made.
  GET_OM_SENSE(&sense);
  GET_OM_DEVIS(&device);
  EXPECT_EQ(sense, 1);
  EXPECT_EQ(device, 1);
  EXPECT_FALSE(fs::exists(file));

  // The first call a setter: one record, sense 0, device 3.
  PUT_OM_DEVIS(3);
  std::string rec = qortest::read_file(file);
  ASSERT_EQ(rec.size(), 1024u);
  EXPECT_EQ(rec[0], 0);
  EXPECT_EQ(qor::ld_i32(rec.data() + 1), 3);
  EXPECT_EQ(rec.substr(5), std::string(1019, '\0'));

  // A stored first byte 0xFF reads as -1; the bytes after the device are
  // written back as read.
  std::string stored(1024, '\0');
  stored[0] = char(0xFF);
  qor::st_i32(stored.data() + 1, -9999);
  stored[1023] = 'z';
  qortest::write_file(file, stored);
  GET_OM_SENSE(&sense);
  EXPECT_EQ(sense, -1);
  PUT_OM_DEVIS(7);
  rec = qortest::read_file(file);
  EXPECT_EQ(uint8_t(rec[0]), 0xFF);
  EXPECT_EQ(qor::ld_i32(rec.data() + 1), 7);
  EXPECT_EQ(rec[1023], 'z');

  // Another program changed the file since: each setter keeps the other
  // setting as stored, not as this process last saw it.
  stored[0] = 2;
  qor::st_i32(stored.data() + 1, 44);
  qortest::write_file(file, stored);
  PUT_OM_DEVIS(8);
  rec = qortest::read_file(file);
  EXPECT_EQ(rec[0], 2);
  EXPECT_EQ(qor::ld_i32(rec.data() + 1), 8);
  qor::st_i32(stored.data() + 1, 55);
  qortest::write_file(file, stored);
  PUT_OM_SENSE(3);
  rec = qortest::read_file(file);
  EXPECT_EQ(rec[0], 3);
  EXPECT_EQ(qor::ld_i32(rec.data() + 1), 55);
  GET_OM_DEVIS(&device);
  EXPECT_EQ(device, 55);

  // A file shorter than a record gives the defaults and is replaced whole.
  qortest::write_file(file, "abc");
  GET_OM_SENSE(&sense);
  EXPECT_EQ(sense, 1);
  PUT_OM_SENSE(4);
  EXPECT_EQ(qortest::read_file(file).size(), 1024u);
}

TEST(TextCut, Cases) {
  const std::string kanji = "\x88\x9F";  // a double-byte character
  struct Case {
    std::string text;
    int32_t n;
    std::string want;
  } cases[] = {
      {"ABC" + kanji, 4, "ABC "},
      {"ABC" + kanji, 5, "ABC" + kanji},
      {"ABC" + kanji, 0, ""},
      {"ABC" + kanji, -3, ""},
      {"\xB1\xB2", 1, "\xB1"},            // half-width katakana: one byte each
      {"\xDE\x41\x42", 2, "\xDE\x41"},    // 0xDE takes the next byte with it
      {"\xDE\x41\x42", 1, " "},
      {"\x80\x41\xA0\x42", 3, "\x80\x41 "},
      {"AB", 10, "AB"},                    // shorter than n: the whole text
      {"A\x88", 5, "A "},                  // a lead byte ending the text
      {std::string(100, 'x'), 100, std::string(80, 'x')},  // cut to 80 on entry
  };
  for (const auto& c : cases) {
    uint8_t in[256] = {};
    in[0] = uint8_t(c.text.size());
    std::memcpy(in + 1, c.text.data(), c.text.size());
    uint8_t out[81];
    std::memset(out, 0xEE, sizeof out);
    CUT_MOJI_STRING(in, c.n, out);
    EXPECT_EQ(text_of(out), c.want) << c.text << " " << c.n;
    // The result may be the text's own buffer.
    CUT_MOJI_STRING(in, c.n, in);
    EXPECT_EQ(text_of(in), c.want) << c.text << " " << c.n;
  }
}

class Runtime : public ::testing::Test {
 protected:
  void SetUp() override { qor::set_current_drive('B'); }
  qortest::TempWorkspace ws_;
};

// A program in "A:" that writes each argument it gets in brackets to
// OUT.TXT beside itself.
fs::path args_program(const qortest::TempWorkspace& ws) {
  fs::path p = ws.drive('A') / "ARGS";
  qortest::write_file(p, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.OUT\"\n");
  ::chmod(p.c_str(), 0755);
  return p;
}

TEST_F(Runtime, StartProgramSplitsItsArgumentsAtBlanks) {
  fs::path prog = args_program(ws_);
  struct Case {
    std::string line, args;
  } cases[] = {
      {"  ARGS.EXE   one two", "[one][two]"},
      {"A:ARGS.EXE", ""},
      {"ARGS  a;b  $(x) 'q'  ", "[a;b][$(x)]['q']"},  // no shell sees them
  };
  for (const auto& c : cases) {
    fs::remove(prog.string() + ".OUT");
    qor::PStr line = P(c.line);
    int32_t result = 0;
    START_PROGRAM(line.raw(), &result);
    ASSERT_GT(result, 0) << c.line;
    EXPECT_EQ(qor::proc::wait(result, 20000), 0) << c.line;
    EXPECT_EQ(qortest::read_file(prog.string() + ".OUT"), c.args) << c.line;
  }
  for (std::string bad : {"", "   ", "NONE.EXE x", "..\\ARGS.EXE", "B:ARGS.EXE"}) {
    qor::PStr line = P(bad);
    int32_t result = -7;
    START_PROGRAM(line.raw(), &result);
    EXPECT_EQ(result, 0) << bad;
  }
}

TEST_F(Runtime, DebugTraceIsCreatedThenAppended) {
  qor::PStr name = P("B:\\TRACE.LOG"), one = P("one"), two = P("two \x95\x5C");
  DebugFX(name.raw(), one.raw());
  std::string first = qortest::read_file(ws_.drive('B') / "TRACE.LOG");
  DebugFX(name.raw(), two.raw());
  std::string both = qortest::read_file(ws_.drive('B') / "TRACE.LOG");

  std::string exe = fs::read_symlink("/proc/self/exe").string();
  exe = exe.substr(0, exe.find(' ')).substr(0, 80);
  EXPECT_EQ(first, "one [" + exe + "]\r\n");
  EXPECT_EQ(both, first + "two \x95\x5C [" + exe + "]\r\n");
}

TEST_F(Runtime, TextLinesAndNumbers) {
  qor::PStr name = P("B:\\LIST.TXT"), t = P("n");
  APPEND_TEXT_LINE(name.raw(), t.raw());
  APPEND_TEXT_INT(name.raw(), t.raw(), 42);
  APPEND_TEXT_INT(name.raw(), t.raw(), -1234567);
  APPEND_TEXT_REAL(name.raw(), t.raw(), 1.5);
  APPEND_TEXT_REAL(name.raw(), t.raw(), -0.000125);
  EXPECT_EQ(qortest::read_file(ws_.drive('B') / "LIST.TXT"),
            "n\r\nn     42\r\nn -1234567\r\nn  1.50000E+0000\r\nn -1.25000E-0004\r\n");
  // A name that leaves its drive writes nothing.
  qor::PStr out = P("B:\\..\\..\\..\\X.TXT");
  APPEND_TEXT_LINE(out.raw(), t.raw());
  EXPECT_FALSE(fs::exists(ws_.root() / "X.TXT"));
}

TEST_F(Runtime, FoldersDrivesAndFiles) {
  fs::create_directories(ws_.drive('B') / "DATA");
  fs::create_directories(ws_.drive('C') / "TEMP");
  qor::set_current_folder('B', "\\DATA\\");
  for (auto [path, want] : {std::pair<const char*, bool>{"B:\\NONE", false}, {"C:\\TEMP", true},
                            {"\\", true}, {"..", true}, {"", false}}) {
    qor::PStr p = P(path);
    EXPECT_EQ(DIR_EXISTS(p.raw()), want) << path;
    EXPECT_EQ(qor::current_folder('B'), "\\DATA\\") << path;
    EXPECT_EQ(qor::current_folder('C'), "\\") << path;
  }
  EXPECT_EQ(GET_CUR_DRIVE(), 'B');
  SET_CUR_DRIVE('c');
  EXPECT_EQ(GET_CUR_DRIVE(), 'C');
  SET_CUR_DRIVE('B');

  qor::PStr a = P("A.TXT"), b = P("B:\\B.TXT");
  qortest::write_file(ws_.drive('B') / "DATA" / "A.TXT", "x");
  EXPECT_TRUE(FILE_EXISTS(a.raw()));
  RENAME_FILE(a.raw(), b.raw());
  EXPECT_FALSE(FILE_EXISTS(a.raw()));
  EXPECT_TRUE(FILE_EXISTS(b.raw()));
  DELETE_FILE(b.raw());
  EXPECT_FALSE(FILE_EXISTS(b.raw()));

  qor::PStr blanks = P("   a b ");
  DEL_HEAD_BLANKS(blanks.raw());
  EXPECT_EQ(text_of(blanks.raw()), "a b ");
}

TEST(AryStr, Conversions) {
  char array[300];
  std::memset(array, 'x', sizeof array);
  uint8_t text[256];
  ARY_TO_STR(array, text);
  EXPECT_EQ(text_of(text), std::string(80, 'x'));
  ARY_TO_LSTR(array, text);
  EXPECT_EQ(text_of(text), std::string(255, 'x'));
  array[79] = char(0x88);  // a character the limit would cut in half
  array[80] = char(0x9F);
  ARY_TO_STR(array, text);
  EXPECT_EQ(text_of(text), std::string(79, 'x'));
  std::strcpy(array, "short");
  ARY_TO_STR(array, text);
  EXPECT_EQ(text_of(text), "short");

  qor::PStr s = P("abc");
  char out[81];
  std::memset(out, 'q', sizeof out);
  STR_TO_ARY(s.raw(), out);
  EXPECT_STREQ(out, "abc");
}

}  // namespace
