// The DXF reader's group-code pairs, parameter buffer and fill buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/runframe.h"
#include "dxfin/fillbuf.h"
#include "dxfin/cut_lines.h"
#include "dxfin/pairs.h"
#include "dxfin/params.h"
#include "dxfin/polyface.h"
#include "dxfin/values.h"
#include "qortest/tempdir.h"
#include "tests/fixture.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;

std::vector<std::pair<int32_t, std::string>> pairs_of(const std::string& text) {
  TextLines src(text);
  std::vector<std::pair<int32_t, std::string>> out;
  DxfPair p;
  while (READ_DXF_PAIR(src, &p)) out.emplace_back(p.code, p.value);
  return out;
}

TEST(DxfPairs, TheRuleOfOnePair) {
  using V = std::vector<std::pair<int32_t, std::string>>;
  const std::string long_value(300, 'x');
  struct Case {
    const char* what;
    std::string text;
    V want;
  } cases[] = {
      {"blanks before the code", " 10\n1.5\n", {{10, "1.5"}}},
      {"a blank inside the code", "1 0\n 2.5 \n", {{10, "2.5"}}},
      {"1000 sorts before 999", "1000\nX Y\n", {{1000, "XY"}}},
      {"9990 is no code", "9990\n0\nLINE\n", {{0, "LINE"}}},
      {"text and empty lines are no codes", "ABC\n\n8\nA\n", {{8, "A"}}},
      {"group 1 keeps every blank", "1\n  a b  \n", {{1, "  a b  "}}},
      {"names keep their inner blanks", "8\n A B \n2\nX Y\n6\nDASH DOT\n", {{8, "A B"}, {2, "X Y"}, {6, "DASH DOT"}}},
      {"names take their escapes, text chunks do not", "8\nA\\U+3042\n6\n \\U+3042B\n3\n\\U+3042\n",
       {{8, "A\x82\xa0"}, {6, "\x82\xa0" "B"}, {3, "\\U+3042"}}},
      {"a last code without value is lost", "0\nLINE\n8\n", {{0, "LINE"}}},
      {"CR LF line ends", "0\r\nEOF\r\n", {{0, "EOF"}}},
      {"long lines are cut", "1\n" + long_value + "\n", {{1, long_value.substr(0, 255)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs_of(c.text), c.want) << c.what;
}

TEST(DxfPairs, LongLinesNeverSplitACharacter) {
  std::string v(254, 'a');
  v += "\x82\xa0" "b";  // a double-byte character across the 255th byte
  const auto got = pairs_of("1\n" + v + "\n");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].second, std::string(254, 'a'));
}

// The progress shown while `read` reads the open DXF file.
template <typename Read>
std::string progress_of(const std::string& name, Read read) {
  std::FILE* out = std::tmpfile();
  progress_output(out);
  set_run_flags(true, false);
  qor::PStr m("x");
  PROCESSMESSAGEDISPLAYSTART(m.raw());
  EXPECT_EQ(DXF_FILE_READ_START(name), 0);
  read();
  EXPECT_EQ(dxf_read_state().readsize, dxf_read_state().fsize);
  int32_t r = 7;
  DXF_FILE_READ_END(&r);
  EXPECT_EQ(r, 7);  // the result is left as it is
  PROCESSMESSAGEDISPLAYEND();
  set_run_flags(false, false);
  progress_output(nullptr);
  std::rewind(out);
  std::string shown;
  for (int c; (c = std::fgetc(out)) != EOF;) shown.push_back(static_cast<char>(c));
  std::fclose(out);
  return shown;
}

TEST(DxfPairs, FileAndProgress) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(DXF_FILE_READ_START("B:\\NONE.DXF"), -1);
  std::string line;
  EXPECT_FALSE(DXF_FILE_READ(&line));

  // 200 bytes: a first line of 8 characters is 10 bytes, 5 per cent.
  std::string text = "12345678\r\n";
  text += std::string(188, 'y') + "\r\n";
  ASSERT_EQ(text.size(), 200u);
  qortest::write_file(cnvtest::host("B:\\P.DXF"), text);
  const std::string shown = progress_of("B:\\P.DXF", [&] {
    EXPECT_EQ(dxf_read_state().fsize, 200);
    ASSERT_TRUE(DXF_FILE_READ(&line));
    EXPECT_EQ(line, "12345678");
    EXPECT_EQ(dxf_read_state().readritu, 5);
    ASSERT_TRUE(DXF_FILE_READ(&line));
    EXPECT_EQ(dxf_read_state().readritu, 100);
    EXPECT_FALSE(DXF_FILE_READ(&line));
  });
  EXPECT_NE(shown.find("  5\x81\x93"), std::string::npos);
  EXPECT_NE(shown.find("100\x81\x93"), std::string::npos);
  int32_t r = 0;

  // Lines ending in LF alone count what they take.
  qortest::write_file(cnvtest::host("B:\\L.DXF"), "0\nLINE\n8\nA");
  ASSERT_EQ(DXF_FILE_READ_START("B:\\L.DXF"), 0);
  while (DXF_FILE_READ(&line)) {
  }
  EXPECT_EQ(line, "A");
  EXPECT_EQ(dxf_read_state().readsize, dxf_read_state().fsize);
  DXF_FILE_READ_END(&r);

  // An empty file: no lines, no report.
  qortest::write_file(cnvtest::host("B:\\E.DXF"), "");
  ASSERT_EQ(DXF_FILE_READ_START("B:\\E.DXF"), 0);
  EXPECT_TRUE(dxf_read_state().eof);
  EXPECT_FALSE(DXF_FILE_READ(&line));
  DXF_FILE_READ_END(&r);
}

// The whole-file check comes to (0, "EOF") exactly where the pair rule
// does: the value's blanks, its CR, a long line cut, a skipped code line
// moving the pairs over by one, EOF as the value of another code.
TEST(DxfPairs, WholeFileCheckFollowsThePairRule) {
  qortest::TempWorkspace ws;
  const struct {
    std::string text;
    bool whole;
  } cases[] = {
      {"  0\nEOF\n", true},
      {"  0\r\nEOF\r\n", true},
      {"  0\n E\tO F \r\n", true},
      {"0\nEOF", true},
      {"  0\nEOF" + std::string(300, ' ') + "\n", true},
      {"  0\nEOF" + std::string(300, 'x') + "\n", false},
      {"  0\n" + std::string(253, ' ') + "EOF\n", false},  // past the 255 bytes kept
      {"  0\nEOFX\n", false},
      {"  0\nEO\n", false},
      {"  0\neof\n", false},
      {"  5\nEOF\n", false},
      {" 1 0\nEOF\n", false},
      {"\n  0\nEOF\n", true},          // a blank code line is passed over
      {"xyz\n  0\nEOF\n", true},       // so is a code after "999"
      {"  8\n  0\nEOF\n", false},      // "  0" is the value of group 8
      {"  8\n  0\n  0\nEOF\n", true},
      {"  0\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // The rule itself, read from the text.
    TextLines lines(c.text);
    DxfPair p;
    bool ref = false;
    while (!ref && READ_DXF_PAIR(lines, &p)) ref = p.code == 0 && p.value == "EOF";
    EXPECT_EQ(ref, c.whole) << c.text;
    qortest::write_file(cnvtest::host("B:\\W.DXF"), c.text);
    EXPECT_EQ(DXF_FILE_WHOLE("B:\\W.DXF"), c.whole) << c.text;
  }
}

// A large file is checked in parts, each from both places its first line
// can have in the pairs: the answer is still the rule's, with "EOF" at the
// start of a part, after a "  0" that is a code or a value, and lines that
// are no group code before it.
TEST(DxfPairs, WholeFileCheckInPartsFollowsThePairRule) {
  qortest::TempWorkspace ws;
  const char* const kinds[] = {"  0", "  8", "A", "AcDbLine", " 10", "1.5", "", "9999", "  0", "  2"};
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
  int wholes = 0;
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> lines;
    size_t bytes = 0;
    while (bytes < 20000) {
      lines.emplace_back(next() % 97 == 0 ? std::string(300, 'L') : kinds[next() % 10]);
      bytes += lines.back().size() + 1;
    }
    // "EOF" at the first line of a part, a "  0" before it or not, and
    // again later on.
    const unsigned parts = 2 + next() % 7, k = 1 + next() % (parts - 1);
    size_t at = 0;
    for (size_t b = 0, want = bytes * k / parts; at < lines.size() && b < want; ++at) b += lines[at].size() + 1;
    for (size_t i : {at, at + 1 + next() % 500}) {
      if (i >= lines.size()) continue;
      lines[i] = "EOF";
      if (i > 0 && round % 2 == 0) lines[i - 1] = "  0";
    }
    std::string text;
    for (const std::string& l : lines) text += l + (round % 3 == 0 ? "\r\n" : "\n");
    TextLines src(text);
    DxfPair p;
    bool ref = false;
    while (!ref && READ_DXF_PAIR(src, &p)) ref = p.code == 0 && p.value == "EOF";
    wholes += ref;
    qortest::write_file(cnvtest::host("B:\\PARTS.DXF"), text);
    dxf_whole_parts(parts);
    EXPECT_EQ(DXF_FILE_WHOLE("B:\\PARTS.DXF"), ref) << round;
    dxf_whole_parts(0);
    EXPECT_EQ(DXF_FILE_WHOLE("B:\\PARTS.DXF"), ref) << round;
  }
  EXPECT_GT(wholes, 10);
  EXPECT_LT(wholes, 50);
  // Parts without lines (more parts than lines): the pairs go on past them.
  qortest::write_file(cnvtest::host("B:\\PARTS.DXF"), "  0\nEOF\n");
  dxf_whole_parts(8);
  EXPECT_TRUE(DXF_FILE_WHOLE("B:\\PARTS.DXF"));
  qortest::write_file(cnvtest::host("B:\\PARTS.DXF"), "  8\n  0\nEOF\n");
  EXPECT_FALSE(DXF_FILE_WHOLE("B:\\PARTS.DXF"));
  dxf_whole_parts(0);
}

// The file is read a megabyte at a time: lines across the buffer's end and
// lines longer than the buffer come out as the rule reads them from text.
TEST(DxfPairs, LinesAcrossTheReadBuffer) {
  qortest::TempWorkspace ws;
  std::string text;
  for (int i = 0; text.size() < (size_t(1) << 20) - 3; ++i) text += " 10\r\n" + std::to_string(i) + ".5\r\n";
  text += "  1\r\n" + std::string(3 << 20, 'z') + "\r\n";  // longer than the buffer
  text += "  1\n\x82\xa0" + std::string(5000, 'w') + "\r\n";
  text += "  0\nEOF";
  qortest::write_file(cnvtest::host("B:\\BIG.DXF"), text);
  EXPECT_TRUE(DXF_FILE_WHOLE("B:\\BIG.DXF"));
  qortest::write_file(cnvtest::host("B:\\CUT.DXF"), text.substr(0, text.size() - 4));
  EXPECT_FALSE(DXF_FILE_WHOLE("B:\\CUT.DXF"));

  TextLines want(text);
  ASSERT_EQ(DXF_FILE_READ_START("B:\\BIG.DXF"), 0);
  std::string got, expected;
  size_t lines = 0;
  while (want.read(&expected)) {
    ASSERT_TRUE(DXF_FILE_READ(&got)) << "line " << lines;
    ASSERT_EQ(got, expected) << "line " << lines;
    ++lines;
  }
  EXPECT_FALSE(DXF_FILE_READ(&got));
  EXPECT_EQ(dxf_read_state().readsize, dxf_read_state().fsize);
  int32_t r = 0;
  DXF_FILE_READ_END(&r);
}

// Every pair as read: code, code text, value and both lines as read.
std::vector<std::string> pair_fields(DxfLines& src) {
  std::vector<std::string> out;
  DxfPair p;
  while (READ_DXF_PAIR(src, &p))
    out.push_back(std::to_string(p.code) + "|" + std::string(p.code_text) + "|" + std::string(p.value) + "|" +
                  std::string(p.raw_code) + "|" + std::string(p.raw_value));
  return out;
}

// The DXF file and a held block text hand out their lines where they lie:
// lines of every length around the eight bytes looked at together, blanks
// and tabs at every place, CR before the line end or inside the line, and
// lines longer than 255 bytes read as the rule reads them from text.
TEST(DxfPairs, FileAndHeldTextReadAsText) {
  qortest::TempWorkspace ws;
  std::string text;
  for (size_t len = 0; len <= 40; ++len) {
    std::string v(len, 'v');
    for (size_t at = 0; at < len; at += 7) v[at] = at % 2 != 0 ? '\t' : ' ';
    const char* ends[] = {"\n", "\r\n", "\r\r\n"};
    text += std::string(len % 3 + 1, ' ') + std::to_string(len % 11) + ends[len % 3] + v + ends[(len + 1) % 3];
    text += " 1 0\n" + v + "\n  1\n" + v + "\r\n";
  }
  text += "  9\n$X\n9 9 9 0\nskipped\n  2\n$ A\n" + std::string(300, ' ') + "0\n" + std::string(300, 'q') + "\n";
  text += "  0\nEOF\n";
  TextLines want_src(text);
  const std::vector<std::string> want = pair_fields(want_src);
  ASSERT_GT(want.size(), 120u);

  qortest::write_file(cnvtest::host("B:\\RULE.DXF"), text);
  EXPECT_TRUE(DXF_FILE_WHOLE("B:\\RULE.DXF"));
  ASSERT_EQ(DXF_FILE_READ_START("B:\\RULE.DXF"), 0);
  EXPECT_EQ(pair_fields(dxf_file()), want);
  EXPECT_EQ(dxf_read_state().readsize, dxf_read_state().fsize);
  int32_t r = 0;
  DXF_FILE_READ_END(&r);

  block_texts_clear();
  const int32_t id = block_text_create("W:\\RULE.WFP");
  ASSERT_GE(id, 0);
  block_text_append(id, text);
  BlockFile held;
  ASSERT_TRUE(BLOCK_FILE_READ_HELD(&held, "W:\\RULE.WFP"));
  EXPECT_EQ(pair_fields(held), want);
  BLOCK_FILE_READ_END(&held, &r);
  block_texts_clear();

  // Held texts whose pairs a thread made ahead give the pairs the rule
  // reads from their lines (a name's escapes, a last line without its end,
  // a text of no pair among them); a text is taken as made once, read again
  // it is read by lines, and a text made anew stops the thread, so its new
  // lines are read.
  {
    const std::vector<std::string> texts = {text, "  8\nA\\U+3042 B\n  1\n t \n 10\n 1.5", "", "999\nx"};
    block_texts_clear();
    for (size_t i = 0; i < texts.size(); ++i) {
      const int32_t t = block_text_create("W:\\H" + std::to_string(i) + ".WFP");
      ASSERT_EQ(t, static_cast<int32_t>(i));
      block_text_append(t, texts[i]);
    }
    held_pairs_start();
    held_pairs_wait();
    for (size_t i = 0; i < texts.size(); ++i) {
      TextLines lines(texts[i]);
      const std::vector<std::string> rule = pair_fields(lines);
      for (bool made : {true, false}) {
        BlockFile f;
        ASSERT_TRUE(BLOCK_FILE_READ_HELD_PAIRS(&f, "W:\\H" + std::to_string(i) + ".WFP"));
        EXPECT_EQ(f.pairs_made(), made) << i;
        EXPECT_EQ(pair_fields(f), rule) << i;
      }
    }
    EXPECT_FALSE(BLOCK_FILE_READ_HELD_PAIRS(&held, "W:\\NONE.WFP"));
    held_pairs_start();
    ASSERT_EQ(block_text_create("W:\\H1.WFP"), 1);
    block_text_append(1, "  0\nLINE\n");
    BlockFile f;
    ASSERT_TRUE(BLOCK_FILE_READ_HELD_PAIRS(&f, "W:\\H1.WFP"));
    EXPECT_FALSE(f.pairs_made());
    EXPECT_EQ(pair_fields(f), std::vector<std::string>{"0|0|LINE|  0|LINE"});
    block_texts_clear();
  }

  // The version is found wherever its name stands in the line: the lines
  // after it are UTF-8.
  for (const std::string name : {"$ACADVER", "          \t$ACADVER", "$ACAD VER"}) {
    qortest::write_file(cnvtest::host("B:\\V.DXF"), "  9\n" + name + "\n  1\nAC1021\n  1\n\xE3\x81\x82\n");
    ASSERT_EQ(DXF_FILE_READ_START("B:\\V.DXF"), 0);
    DxfPair p;
    while (READ_DXF_PAIR(dxf_file(), &p)) {
    }
    EXPECT_EQ(p.value, "\x82\xa0") << name;
    DXF_FILE_READ_END(&r);
  }
}

// A UTF-8 text longer than the bytes kept of a line (4,096) is cut before
// a character, then into code page 932 and to 255 bytes: never left as
// UTF-8 bytes, whether the line lies in the read buffer or runs over its
// end (1 MB) and is gathered. The line's length is noted for its text.
TEST(DxfPairs, LongUtf8LinesAreCutBeforeACharacter) {
  qortest::TempWorkspace ws;
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "\xE3\x81\x82";  // 4,500 bytes of "あ"
  for (const size_t pad : {size_t(0), size_t(1) << 20}) {
    SCOPED_TRACE(pad);
    std::string file = "  9\n$ACADVER\n  1\nAC1021\n";
    // 999 comments up to 100 bytes before the buffer's end: the text runs over it.
    while (pad > 0 && file.size() + 12 < pad - 100) file += "999\n" + std::string(7, 'c') + "\n";
    file += "  1\n" + text + "\n  0\nEOF\n";
    qortest::write_file(cnvtest::host("B:\\U.DXF"), file);
    ASSERT_EQ(DXF_FILE_READ_START("B:\\U.DXF"), 0);
    DxfPair p;
    std::string got;
    while (READ_DXF_PAIR(dxf_file(), &p))
      if (p.code == 1 && p.value.size() > 100) got = std::string(p.value);
    int32_t r = 0;
    DXF_FILE_READ_END(&r);
    std::string want;
    for (int i = 0; i < 127; ++i) want += "\x82\xa0";
    EXPECT_EQ(got, want);
    EXPECT_GT(cut_line_bytes(got), size_t(255));
  }
}

// A file of many pairs read ahead by its own thread: the pairs of the rule
// in their order across the batches, the progress the same as when it is
// read line by line (the skipped code lines, long runs of them, and a last
// code without value counted too), and a read stopped half way leaves the
// next file whole.
TEST(DxfPairs, FileReadAheadAsByLines) {
  qortest::TempWorkspace ws;
  std::string text;
  for (int i = 0; text.size() < (size_t(3) << 20); ++i) {
    text += "  0\nLINE\n  8\nLAYER " + std::to_string(i % 7) + "\n 10\n" + std::to_string(i) + ".25\n";
    if (i % 1000 == 0) text += "AcDbLine\n";  // no code: the pairs move over by one line
    if (i % 4999 == 0) text += "  1\n" + std::string(300 + i % 50, 't') + "\r\n";
    if (i % 30011 == 7)  // a long run of lines that are no group codes
      for (int k = 0; k < 700; ++k) text += "no code " + std::to_string(k) + "\n";
  }
  text += "  0\nEOF\n  8\n";
  qortest::write_file(cnvtest::host("B:\\MANY.DXF"), text);
  TextLines want_src(text);
  const std::vector<std::string> want = pair_fields(want_src);

  std::vector<std::string> got;
  const std::string by_pairs = progress_of("B:\\MANY.DXF", [&] { got = pair_fields(dxf_file()); });
  EXPECT_EQ(got, want);
  const std::string by_lines = progress_of("B:\\MANY.DXF", [] {
    std::string line;
    while (DXF_FILE_READ(&line)) {
    }
  });
  EXPECT_EQ(by_pairs, by_lines);
  EXPECT_NE(by_pairs.find("100\x81\x93"), std::string::npos);

  for (int stop_after : {1, 20000}) {
    ASSERT_EQ(DXF_FILE_READ_START("B:\\MANY.DXF"), 0);
    DxfPair p;
    for (int i = 0; i < stop_after; ++i) ASSERT_TRUE(READ_DXF_PAIR(dxf_file(), &p));
    int32_t r = 0;
    DXF_FILE_READ_END(&r);
    EXPECT_FALSE(READ_DXF_PAIR(dxf_file(), &p));
    ASSERT_EQ(DXF_FILE_READ_START("B:\\MANY.DXF"), 0);
    EXPECT_EQ(pair_fields(dxf_file()), want) << stop_after;
    DXF_FILE_READ_END(&r);
  }

  // The pairs made ahead name their texts where they were made: the pair
  // before stays whole while the next is taken, across every batch of
  // them, and the last one after the file is closed; a number read ahead
  // is the number of its value.
  ASSERT_EQ(DXF_FILE_READ_START("B:\\MANY.DXF"), 0);
  DxfPair p;
  std::string_view before;
  std::string before_copy;
  size_t numbers = 0;
  while (READ_DXF_PAIR(dxf_file(), &p)) {
    ASSERT_EQ(before, before_copy);
    if (p.code == 10) {
      ASSERT_EQ(p.number_kind, 1);
      ASSERT_EQ(p.number, val_real(p.value)) << p.value;
      ++numbers;
    } else {
      ASSERT_EQ(p.number_kind, 0) << p.code;
    }
    before = p.value;
    before_copy = p.value;
  }
  int32_t r = 0;
  DXF_FILE_READ_END(&r);
  EXPECT_EQ(before, before_copy);
  EXPECT_GT(numbers, size_t{50000});
}

// The file's pairs made ahead in parts, each from a place it guesses: the
// pairs and the progress are those of one reading from the start whatever
// the parts, also where a part's guess is wrong (a "0" that is a value, a
// pair across the part's end, a run of lines that are no group codes, a
// UTF-8 file whose version a part after the first does not see), and a
// line cut to a value's length is noted before its pair is taken.
TEST(DxfPairs, FileReadAheadInPartsAsFromTheStart) {
  qortest::TempWorkspace ws;
  auto fields = [] {
    std::vector<std::string> out;
    DxfPair p;
    while (READ_DXF_PAIR(dxf_file(), &p)) {
      out.push_back(std::to_string(p.code) + "|" + std::string(p.value) + "|" + std::string(p.raw_code) + "|" +
                    std::string(p.raw_value));
      if (p.value.size() >= 250) out.back() += "|" + std::to_string(cut_line_bytes(p.value));
    }
    return out;
  };
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8);
    std::string text;  // comments before the version, beyond the first part
    for (int k = 0; k < 12; ++k) text += "999\n" + std::string(80, 'c') + "\n";
    text += utf8 ? "  9\n$ACADVER\n  1\nAC1021\n" : "  9\n$ACADVER\n  1\nAC1015\n";
    for (int i = 0; text.size() < 30000; ++i) {
      text += "  0\nLINE\n  8\nL" + std::to_string(i % 5) + "\n 70\n0\nAcDbLine\n 10\n" + std::to_string(i) + ".5\r\n";
      if (i % 13 == 0) text += "  1\n\xE3\x81\x82 " + std::to_string(i) + "\n";
      if (i % 17 == 0) text += "  1\n" + std::string(300 + i % 7, 'a' + i % 26) + "\n";
      if (i % 29 == 0) text += "  0\nTEXT\nno code\n  0\n  0\nARC\n";
      if (i % 41 == 0)
        for (int k = 0; k < 300; ++k) text += "junk\n";
    }
    text += "  0\nEOF\n  8\n";
    qortest::write_file(cnvtest::host("B:\\PARTS.DXF"), text);
    dxf_ahead_part_bytes(0);  // one part: one reading from the start
    std::vector<std::string> want;
    const std::string want_progress = progress_of("B:\\PARTS.DXF", [&] { want = fields(); });
    if (!utf8) {
      TextLines src(text);
      EXPECT_EQ(pair_fields(src).size(), want.size());
    }
    ASSERT_GT(want.size(), 1000u);
    for (const int64_t part : {61, 700, 4096}) {
      dxf_ahead_part_bytes(part);
      std::vector<std::string> got;
      EXPECT_EQ(progress_of("B:\\PARTS.DXF", [&] { got = fields(); }), want_progress) << part;
      EXPECT_EQ(got, want) << part;
    }
    dxf_ahead_part_bytes(0);
  }
}

void put(std::initializer_list<std::pair<int32_t, const char*>> pairs) {
  for (const auto& [c, v] : pairs) PARAM_BUFF_PUT(c, v);
}

dxf_point_rec point(int32_t i) {
  dxf_point_rec p{-1, -1, -1, -1};
  POLY_POINT_BUFFER_GET(i, &p);
  return p;
}

TEST(DxfParams, SlotsByGroupCode) {
  PARAM_BUFF_INIT();
  put({{8, "WALL"}, {10, "1.5"}, {62, "3"}, {90, "70000"}, {1071, "7"}, {1072, "9"}, {1000, "x"}, {999, "c"}});
  EXPECT_EQ(PARAM_TEXT(8), "WALL");
  EXPECT_EQ(PARAM_REAL(10), 1.5);
  EXPECT_EQ(PARAM_INT(62), 3);
  EXPECT_EQ(PARAM_INT32(90), 70000);
  EXPECT_EQ(PARAM_INT(1071), 7);
  EXPECT_FALSE(PARAM_HAS(1072));
  EXPECT_EQ(PARAM_TEXT(1000), "x");
  put({{50, "90"}, {51, "180"}});
  double a = 0;
  ANGS_GET(&a);
  EXPECT_NEAR(a, 1.5707963267948966, 1e-15);
  ARC_ANG_CHANGE();
  ANGS_GET(&a);
  EXPECT_NEAR(a, 3.141592653589793, 1e-15);
  PARAM_BUFF_INIT();
  EXPECT_EQ(PARAM_TEXT(8), "");
  EXPECT_EQ(PARAM_REAL(10), 0.0);
}

TEST(DxfParams, VertexCollection) {
  PARAM_BUFF_INIT();
  // z first: kept for the point that x and y complete.
  PARAM_VERTEX_START();
  put({{30, "5"}, {10, "1"}, {20, "2"}, {42, "0.5"}});
  // z after the point: written into it.
  PARAM_VERTEX_START();
  put({{10, "3"}, {20, "4"}, {30, "6"}});
  ASSERT_EQ(POLY_POINT_BUFFER_MAX(), 2);
  EXPECT_EQ(point(1).z, 5.0);
  EXPECT_EQ(point(1).bulige, 0.5);
  EXPECT_EQ(point(2).X, 3.0);
  EXPECT_EQ(point(2).z, 6.0);

  // A lightweight polyline takes its elevation.
  PARAM_BUFF_INIT();
  PARAM_LWPOLY_START();
  put({{38, "2.5"}, {10, "1"}, {20, "1"}, {42, "1"}, {10, "2"}, {20, "2"}});
  ASSERT_EQ(POLY_POINT_BUFFER_MAX(), 2);
  EXPECT_EQ(point(2).z, 2.5);
  EXPECT_EQ(point(1).bulige, 1.0);

  // With fitted curves kept (_SPOLY 0) the frame points (16) go and the
  // fitted vertices (8) stay.
  PARAM_BUFF_INIT();
  put({{70, "4"}});
  for (const char* flag : {"16", "8", "16", "8"}) {
    PARAM_VERTEX_START();
    put({{10, flag}, {20, "0"}, {70, flag}});
  }
  ASSERT_EQ(POLY_POINT_BUFFER_MAX(), 2);
  EXPECT_EQ(point(1).X, 8.0);
  EXPECT_EQ(GET_POLY_TYPE(), 17);
}

TEST(DxfParams, PolyfaceFacesNeedAllFourIndices) {
  PARAM_BUFF_INIT();
  PARAM_VERTEX_START();
  put({{10, "0"}, {20, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}});
  EXPECT_EQ(MESH_FACE_COUNT(), 0);
  PARAM_VERTEX_START();
  put({{10, "0"}, {20, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}, {74, "4"}});
  EXPECT_EQ(MESH_FACE_COUNT(), 1);
}

TEST(DxfParams, PointsBeyondTheLimitAreLogged) {
  qortest::TempWorkspace ws;
  PARAM_BUFF_INIT();
  for (int i = 0; i < kDxfPointMax + 2; ++i) POLY_POINT_BUFFER_PUT(dxf_point_rec{double(i), 0, 0, 0});
  EXPECT_EQ(POLY_POINT_BUFFER_MAX(), kDxfPointMax);
  const std::string log = qortest::read_file(cnvtest::host(log_name()));
  EXPECT_NE(log.find("CODE,S080,30000"), std::string::npos);
  EXPECT_EQ(log.find("CODE,S080,30000"), log.rfind("CODE,S080,30000"));
  POLY_POINT_BUFFER_DEL(1);
  EXPECT_EQ(point(1).X, 1.0);
  PARAM_BUFF_INIT();
}

TEST(DxfParams, LineTypeDashes) {
  PARAM_BUFF_INIT();
  PARAM_LTYPE_START();
  put({{2, "DASH DOT"}, {3, "text"}, {72, "65"}, {73, "2"}, {49, "0.5"}, {49, "-0.25"}});
  EXPECT_EQ(PARAM_LTYPE_ENTRY().name, "DASH DOT");
  EXPECT_EQ(PARAM_LTYPE_ENTRY().count, 2);
  EXPECT_EQ(PARAM_LTYPE_ENTRY().len[1], -0.25);
  for (int i = 0; i < 11; ++i) put({{49, "1"}});
  EXPECT_EQ(PARAM_LTYPE_ENTRY().count, 13);
}

TEST(DxfFillBuffer, RecordsBeyondTheLimitAreLogged) {
  qortest::TempWorkspace ws;
  FILL_BUFF_INIT();
  FILL_BUFF_PUT_START();
  fil_rec r{};
  r.bound_kind = 2;
  bool ok = false;
  for (int i = 0; i < kFillRecMax; ++i) {
    r.l.lxs = i;
    FILL_BUFF_PUT(&ok, r);
    ASSERT_TRUE(ok);
  }
  FILL_BUFF_PUT(&ok, r);
  EXPECT_FALSE(ok);
  FILL_BUFF_PUT_START();  // no room for another path
  EXPECT_EQ(FILL_BUFF_CNT(), kFillRecMax);
  EXPECT_EQ(FILL_BUFF_INDEX(), 1);
  int32_t s = 0, n = 0;
  FILL_BUFF_INDEX_CNT(1, &s, &n);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(n, kFillRecMax);
  FILL_BUFF_GET(kFillRecMax, &r, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(r.l.lxs, kFillRecMax - 1);
  const std::string log = qortest::read_file(cnvtest::host(log_name()));
  EXPECT_NE(log.find("CODE,S080,5120"), std::string::npos);
  EXPECT_EQ(log.find("CODE,S080,5120"), log.rfind("CODE,S080,5120"));
  // The clean-up of the converter's run frees the blocks.
  EXPECT_TRUE(fill_heap_held());
  DRAFTCONVERTFINISH();
  EXPECT_FALSE(fill_heap_held());
}

}  // namespace
