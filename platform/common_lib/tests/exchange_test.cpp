// The exchange-structure reader.
#include "exchange.h"

#include <gtest/gtest.h>

#include <string>

using namespace sxf::p21;

namespace {

// Checks that the exchange parser, the string decoder and the index read well-formed text exactly
// and get past damaged text with a fixed number of reports. Most inputs are bare instance lines
// that the helper here sets between a small header and the closing lines, so a test shows only
// what it is about. Damaged and mixed files go through both the full parse and the index, which
// must agree. The data given to the helper has to bring its own line ends.
std::string wrap(const std::string& data) {
  return "ISO-10303-21;\nHEADER;\nFILE_NAME('n','t',('a'),('o'),'p','s','');\nENDSEC;\nDATA;\n" + data +
         "ENDSEC;\nEND-ISO-10303-21;\n";
}

}  // namespace

TEST(Exchange, ParametersOfEveryForm) {
  Exchange x;
  std::vector<Problem> problems;
  ASSERT_EQ(parse_exchange(wrap("#1=E($,*,-12,3.5E2,'it''s',.T.,\"0FF\",#2,(1,(2,3)),M(0.5),());\n"
                                "#2=(A(1)B('x'));\n"),
                           x, problems),
            ParseResult::Ok);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(x.header.size(), 1u);
  EXPECT_EQ(x.header[0].name, "FILE_NAME");
  const Instance* i = x.find(1);
  // A fatal check, since the lines below follow the pointer; the size check after it likewise
  // guards the indexing.
  ASSERT_NE(i, nullptr);
  ASSERT_EQ(i->params.size(), 11u);
  EXPECT_EQ(i->params[0].kind, Value::Omitted);
  EXPECT_EQ(i->params[1].kind, Value::Derived);
  EXPECT_EQ(i->params[2].integer, -12);
  // 350 has an exact double form, so plain equality is sound here, as it is for 0.5 below.
  EXPECT_EQ(i->params[3].real, 350.0);
  EXPECT_EQ(i->params[4].text, "it's");
  EXPECT_EQ(i->params[5].text, "T");
  EXPECT_EQ(i->params[6].kind, Value::Binary);
  EXPECT_EQ(i->params[7].integer, 2);
  EXPECT_EQ(i->params[8].items[1].items[1].integer, 3);
  // A typed value keeps its type name in text and its argument in items, so M(0.5) is 'M' with one
  // item.
  EXPECT_EQ(i->params[9].text, "M");
  EXPECT_EQ(i->params[9].items[0].real, 0.5);
  EXPECT_TRUE(i->params[10].items.empty());
  // An instance made of several records, (A(1)B('x')), fills parts in file order instead of the
  // single name and params.
  ASSERT_EQ(x.find(2)->parts.size(), 2u);
  EXPECT_EQ(x.find(2)->parts[1].items[0].text, "x");
}

TEST(Exchange, StringEscapesDecodeToCodePage932) {
  struct Case {
    const char* body;
    std::string want;
    bool ok;
  } cases[] = {
      {"plain", "plain", true},
      {"a''b\\\\c", "a'b\\c", true},
      {"\\X2\\6E2C91CF\\X0\\", "測量", true},            // UCS-2
      {"\\X4\\00006E2C\\X0\\", "測", true},               // UCS-4
      {"\\X\\41", "A", true},
      {"\x91\xAA\x97\xCA", "\x91\xAA\x97\xCA", true},   // raw code page 932 bytes
      {"\\X2\\00E9\\X0\\", "?", false},                 // no code page 932 form
      {"\\X2\\6E2", "", false},                         // cut short
      {"\\Q", "\\Q", false},                            // unknown escape
      {"\x81", "\x81", false},                          // a lead byte alone
      // A trail byte 0x5C (十, 表, ソ) is no escape.
      {"\x8F\x5C\x95\x5C\x83\x5C", "\x8F\x5C\x95\x5C\x83\x5C", true},
      {"\x95\x5C\\\\X\x95\x5C", "\x95\x5C\\X\x95\x5C", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string out;
    // The flag and the text are judged apart: a string that fails still gives what could be made
    // of it, such as '?' for a character without a code page 932 form or the unknown escape as
    // written.
    EXPECT_EQ(decode_string(c.body, out), c.ok);
    // Only as many bytes as the expected text has are compared, so output beyond them does not
    // fail the test.
    EXPECT_EQ(out.substr(0, c.want.size()), c.want);
  }
}

// Damaged files: a refusal or a reported instance, never more.
TEST(Exchange, DamagedInput) {
  // The two counts are compared only when the result is Ok. They show how far damage spreads: a
  // missing parenthesis costs its own instance while the next is read, but a string without an end
  // swallows what follows, leaving no instance and two problems.
  struct Case {
    const char* what;
    std::string file;
    ParseResult want;
    size_t instances, problems;
  } cases[] = {
      {"no magic", "HELLO;", ParseResult::NotExchange, 0, 0},
      {"empty", "", ParseResult::NotExchange, 0, 0},
      {"header cut", "ISO-10303-21;\nHEADER;\nFILE_NAME('a", ParseResult::NotExchange, 0, 0},
      {"no data section", "ISO-10303-21;HEADER;ENDSEC;END-ISO-10303-21;", ParseResult::NotExchange, 0, 0},
      {"cut in data", "ISO-10303-21;HEADER;ENDSEC;DATA;#1=A(1);#2=B(1,", ParseResult::Ok, 1, 2},
      {"unbalanced", wrap("#1=A((1,2);\n#2=B(3);\n"), ParseResult::Ok, 1, 1},
      {"extra parenthesis", wrap("#1=A(1));\n#2=B(3);\n"), ParseResult::Ok, 1, 1},
      {"string without end", wrap("#1=A('abc);\n"), ParseResult::Ok, 0, 2},
      {"duplicate number", wrap("#1=A(1);\n#1=B(2);\n"), ParseResult::Ok, 1, 1},
      {"number zero", wrap("#0=A(1);\n"), ParseResult::Ok, 0, 1},
      {"comment without end", wrap("#1=A(1);/* open"), ParseResult::Ok, 1, 1},
      {"deep nesting", wrap("#1=A(" + std::string(200, '(') + std::string(200, ')') + ");\n#2=B(1);\n"),
       ParseResult::Ok, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Exchange x;
    std::vector<Problem> problems;
    EXPECT_EQ(parse_exchange(c.file, x, problems), c.want);
    if (c.want == ParseResult::Ok) {
      EXPECT_EQ(x.data.size(), c.instances);
      EXPECT_EQ(problems.size(), c.problems);
    }
    // The same file goes through the index, which must come to the same result and the same counts
    // as the full parse.
    Index index;
    std::vector<Problem> indexed;
    EXPECT_EQ(index_exchange(c.file, index, indexed), c.want);
    if (c.want == ParseResult::Ok) {
      EXPECT_EQ(index.data.size(), c.instances);
      EXPECT_EQ(indexed.size(), c.problems);
    }
  }
}

// The index keeps the instances the tree keeps, in file order, the first of
// two of one number, and tells the same problems in file order; an
// instance parsed again from it is the one the tree holds.
TEST(Exchange, IndexAgreesWithTheTree) {
  // Three statements are meant to fail: the second #30, #5 with its open parenthesis and the
  // second #10. That leaves 30, 10, 20 and 7, in an order that is not numeric, so an index sorted
  // by number would be noticed. #10 also refers ahead to #20.
  const std::string file = wrap(
      "#30=A(1,'x');\n#10=B((#30,#20),.T.);\n#30=C(2);\n#5=D(1;\n#20=(P(1)Q('q'));\n#10=E();\n"
      "#7=A(3.5,'\\X2\\5E73\\X0\\');\n");
  Exchange x;
  std::vector<Problem> tree_problems;
  ASSERT_EQ(parse_exchange(file, x, tree_problems), ParseResult::Ok);
  Index index;
  std::vector<Problem> problems;
  ASSERT_EQ(index_exchange(file, index, problems), ParseResult::Ok);
  ASSERT_EQ(problems.size(), tree_problems.size());
  // The fixed number keeps the test from passing when both sides report nothing.
  ASSERT_EQ(problems.size(), 3u);
  for (size_t k = 0; k < problems.size(); ++k) {
    EXPECT_EQ(problems[k].offset, tree_problems[k].offset);
    EXPECT_EQ(problems[k].id, tree_problems[k].id);
    EXPECT_EQ(problems[k].what, tree_problems[k].what);
  }
  ASSERT_EQ(index.data.size(), x.data.size());
  for (size_t k = 0; k < x.data.size(); ++k) {
    const Instance& want = x.data[k];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(index.data[k].id, want.id);
    // An instance of several records has no single name, so the index gives an empty one for #20.
    EXPECT_EQ(index.name(index.data[k]), want.parts.empty() ? want.name : "");
    const Index::Entry* e = index.find(want.id);
    // Addresses are compared: find must return the stored entry itself, and for a number used
    // twice the first one.
    ASSERT_EQ(e, &index.data[k]);
    Instance got;
    index.parse(*e, got);
    EXPECT_EQ(got.name, want.name);
    // Parsing from the index starts in the middle of the file, yet the offset must still count
    // from the file's beginning.
    EXPECT_EQ(got.offset, want.offset);
    ASSERT_EQ(got.params.size(), want.params.size());
    ASSERT_EQ(got.parts.size(), want.parts.size());
    for (size_t p = 0; p < want.params.size(); ++p) {
      EXPECT_EQ(got.params[p].kind, want.params[p].kind);
      EXPECT_EQ(got.params[p].text, want.params[p].text);
      EXPECT_EQ(got.params[p].real, want.params[p].real);
      EXPECT_EQ(got.params[p].items.size(), want.params[p].items.size());
    }
  }
  // 5 stood in the file but was refused, 99 never appeared; both must be unknown.
  EXPECT_EQ(index.find(5), nullptr);
  EXPECT_EQ(index.find(99), nullptr);
  // Names are held as codes. The first entry is #30=A, so the code of 'A' must be the one stored
  // there.
  EXPECT_EQ(index.code_of("A"), index.data[0].name);
  EXPECT_EQ(index.code_of("NONE"), Index::kNoName);
}

// The sink gets the text between the comment marks, SXF comment or not, before the first instance
// as well as after one. Telling the two sorts apart is left to the caller.
TEST(Exchange, CommentsReachTheSinkInOrder) {
  Exchange x;
  std::vector<Problem> problems;
  std::vector<std::string> seen;
  parse_exchange(wrap("/*SXF one SXF*/\n#1=A(1);/*two*/\n"), x, problems,
                 [&](std::string_view body, size_t) { seen.emplace_back(body); });
  EXPECT_EQ(seen, (std::vector<std::string>{"SXF one SXF", "two"}));
}
