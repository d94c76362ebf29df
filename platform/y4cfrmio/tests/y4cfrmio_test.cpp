/*
 * Sets up a workspace with the suite's forms on A: and the user forms on B:, saves small templates
 * there and puts them through look-up, reading and writing of their information, conversion to
 * documents and field-control records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cfrmio/y4cfrmio.h"

using namespace qor;

namespace {

// The workspace is a member, so it exists before the constructor's body writes settings into it
// and lasts as long as the fixture.
struct Forms {
  qortest::TempWorkspace ws;
  Forms() {
    // This root ends in "\" and the next one does not, so both the stripping and the adding of the
    // separator are exercised.
    reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "QorFORM", "A:\\FORM\\");
    reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "SYSCAB_USERINF", "B:\\SYSCAB");
    fs::create_directories(host_path("C:\\TEMP\\").path);
  }
  // A template of `pages` empty pages with the paper code given.
  void make(const char* path, uint8_t paper, int pages) {
    fs::create_directories(host_path(path).path.parent_path());
    CdaDoc doc{};
    CdaDocInf inf{};
    inf.kind = 1;
    inf.paper = paper;
    std::strcpy(inf.title, "様式");
    std::strcpy(inf.field_control, "FC14");
    // A failed ASSERT leaves only this method; the test that called it goes on.
    ASSERT_EQ(cda::new_document(&doc, inf), 0);
    // A new document has no page of its own: two insertions give the count of 2 checked after the
    // conversion.
    for (int i = 0; i < pages; ++i) ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
    ASSERT_EQ(cda::set_doc_name(&doc, "利用者様式"), 0);
    ASSERT_EQ(CdaSaveDoc(&doc, path), 0);
    CdaCloseDoc(&doc);
  }
};

}  // namespace

TEST(CfaForms, WhereAFormIsAndWhatItHolds) {
  Forms f;
  f.make("A:\\FORM\\CFD\\SUITE.CFD", 14, 1);
  f.make("B:\\SYSCAB\\KYOUYU\\USERFORM\\MINE.CFD", 24, 2);
  EXPECT_EQ(CfaFormExist2("SUITE.CFD"), 1);
  EXPECT_EQ(CfaFormExist2("suite.cfd"), 1);
  EXPECT_EQ(CfaFormExist2("MINE.CFD"), 2);
  EXPECT_EQ(CfaFormExist2("NONE.CFD"), 0);
  // The path would lead to an existing form, but a name with a folder part is refused before any
  // look-up.
  EXPECT_EQ(CfaFormExist2("..\\CFD\\SUITE.CFD"), 0);

  CdaDocInf inf;
  char name[41];
  ASSERT_EQ(CfaGetFormInfDirect("B:\\SYSCAB\\KYOUYU\\USERFORM\\MINE.CFD", &inf, name), 0);
  EXPECT_EQ(inf.paper, 24);
  EXPECT_STREQ(name, "利用者様式");
  EXPECT_STREQ(inf.title, "様式");
  // Renaming the form writes the information back whole.
  ASSERT_EQ(CfaPutFormInfDirect("B:\\SYSCAB\\KYOUYU\\USERFORM\\MINE.CFD", &inf, "新しい名前"), 0);
  ASSERT_EQ(CfaGetFormInfDirect("B:\\SYSCAB\\KYOUYU\\USERFORM\\MINE.CFD", &inf, name), 0);
  EXPECT_STREQ(name, "新しい名前");
  EXPECT_EQ(CfaGetFormInfDirect("B:\\NONE.CFD", &inf, name), kCdaNotFound);

  uint8_t part[8] = {};
  ASSERT_EQ(CfaGetCfdInf("A:\\FORM\\CFD\\SUITE.CFD", 8, part), 0);
  // The title's text starts at the record's second byte, and its two characters take four bytes,
  // so eight bytes are enough to hold it.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(part) + 1, 4), std::string("様式"));
  CdaDocInf whole;
  // The call does not look at the extension, so a .CFD file serves here too.
  ASSERT_EQ(CfaGetCftInf("A:\\FORM\\CFD\\SUITE.CFD", &whole), 0);
  EXPECT_EQ(whole.paper, 14);
}

TEST(CfaForms, DocumentMadeFromATemplate) {
  Forms f;
  f.make("B:\\SYSCAB\\KYOUYU\\USERFORM\\MINE.CFD", 24, 2);
  f.make("A:\\FORM\\CFT\\LIST.CFT", 13, 1);
  ASSERT_EQ(CfaConvertToDoc("MINE.CFD", "C:\\TEMP\\WORKFILE.CSF"), 0);
  CdaDoc doc{};
  ASSERT_EQ(CdaOpenDoc(&doc, "C:\\TEMP\\WORKFILE.CSF"), 0);
  CdaDocInf inf;
  ASSERT_EQ(CdaGetDocInf(&doc, &inf), 0);
  EXPECT_EQ(inf.kind, 0);
  EXPECT_STREQ(inf.form, "MINE.CFD");
  int32_t n = 0;
  CdaGetPageCount(&doc, &n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(CdaQueryDocUpdate(&doc), 0);
  CdaCloseDoc(&doc);

  // The extension sends the look-up to the CFT folder; paper 13 shows that this template was used
  // and not the one with 24.
  ASSERT_EQ(CfaConvertToDoc("LIST.CFT", "C:\\TEMP\\W2.CSF"), 0);
  ASSERT_EQ(CfaGetFormInfDirect("C:\\TEMP\\W2.CSF", &inf, nullptr), 0);
  EXPECT_EQ(inf.paper, 13);
  EXPECT_EQ(CfaConvertToDoc("NONE.CFD", "C:\\TEMP\\W3.CSF"), kCdaNotFound);
  EXPECT_EQ(CfaConvertToDoc("..\\USERFORM\\MINE.CFD", "C:\\TEMP\\W3.CSF"), kCdaNotFound);
  // The template's name is settled before anything is opened or saved, so a refused name leaves no
  // output behind.
  EXPECT_FALSE(fs::exists(host_path("C:\\TEMP\\W3.CSF").path));
}

TEST(CfaForms, FieldControlRecords) {
  Forms f;
  // Zeroed first, so that the comparison of all 32 bytes below also covers the fields not set
  // here.
  CfaFieldControl rec{};
  std::strcpy(rec.name, "FC14");
  rec.paper = 14;
  rec.landscape = 1;
  rec.paper_width = 2970;
  ASSERT_EQ(cfa::put_field_control(rec), 0);
  CfaFieldControl back{};
  ASSERT_EQ(CfaGetFieldControlDirect("FC14", &back), 0);
  EXPECT_EQ(std::memcmp(&rec, &back, sizeof rec), 0);
  EXPECT_EQ(CfaGetFieldControlDirect("NONE", &back), kCdaNotFound);
  EXPECT_EQ(CfaGetFieldControlDirect("..\\FLD\\FC14", &back), kCdaNotFound);
  // Eight bytes of the 44: the marker is right, but the read falls short and the file is refused.
  qortest::write_suite_file("A:\\FORM\\FLD\\BAD.FLD", "QORFIELD");
  EXPECT_EQ(CfaGetFieldControlDirect("BAD", &back), kCdaBadData);
}
