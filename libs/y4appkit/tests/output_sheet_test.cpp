// Output sheets: request images against a recording sheet server, the
// close with the file-and-folder service in process (registration, paper
// register, document output, conversions, from the stand-ins' logs), the
// calculation-form parts kept in SHEET.DEF and the session's close lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "sheets/tqd_form.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "sheet_recorder.h"
#include "y4appkit/calcform.h"
#include "y4appkit/outmode.h"
#include "y4appkit/output_sheet.h"
#include "y4cdclep/y4cdclep.h"
#include "y4nonmex/y4nonmex.h"
#include "y4tqdap/y4tqdap.h"

namespace {

namespace fs = std::filesystem;
using sheettest::Bytes;

std::vector<std::string> log_lines(const char* name) {
  std::vector<std::string> v;
  std::istringstream in(qortest::read_file(qor::run_log_path(name)));
  std::string l;
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

size_t count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
  return size_t(std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// A calculation-form definition whose byte i is (i * 7) mod 251.
std::vector<uint8_t> calcform_pattern() {
  std::vector<uint8_t> r(kCalcFormRecordSize);
  for (size_t i = 0; i < r.size(); ++i) r[i] = uint8_t(i * 7 % 251);
  return r;
}

std::vector<uint8_t> read_calcform() {
  std::vector<uint8_t> r(kCalcFormRecordSize);
  int32_t status = -1;
  CALCFORM_DEF_READ(r.data(), &status);
  EXPECT_EQ(status, 0);
  return r;
}

class OutputSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    rec_ = sheettest::serve(&link_);
    flsvc::Form f;
    f.ftap = 3;
    f.app_name = "LIST";
    f.form_name = "一覧表";
    flsvc::put_form(12, f);
    flsvc::set_folder(3, "B:\\DATA");
    int32_t status = 0;
    CALCFORM(calcform_pattern().data(), &status);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    SDBM_UNLNK(&link_);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  // A sheet of the form on the cabinet, with its data type.
  void cabinet_sheet(int16_t number, int16_t type, std::vector<std::string> files = {}) {
    flsvc::Sheet s;
    s.form = 12;
    s.type = type;
    s.files = std::move(files);
    flsvc::put_sheet(number, s);
    flsvc::place_sheet(1, 1, number);
  }
  SHEET_REC opened(int32_t number) {
    SHEET_REC rec{};
    int32_t result = -1;
    OPN_MAKE_SHEET(qor::PStr("LIST").raw(), number, &rec, &result);
    EXPECT_EQ(result, 0);
    return rec;
  }
  int32_t close(SHEET_REC* rec, const std::string& title = "T", bool csk = false) {
    qor::PStr t(title);
    int32_t result = -1;
    (csk ? CLS_MAKE_SHEET_CSK : CLS_MAKE_SHEET)(rec, qor::PStr("LIST").raw(), t.raw(), &result);
    title_ = t.str();
    return result;
  }

  qortest::TempWorkspace ws_;
  TCB link_{};
  std::shared_ptr<sheettest::Recorder> rec_;
  std::string title_;
};

TEST_F(OutputSheet, FormNameOfAFormAndOfASheet) {
  uint8_t name[9] = {};
  SHEET_FORM_SRH(12, name);
  EXPECT_EQ(qor::pstr_view(name), "LIST");
  cabinet_sheet(40, 1);
  uint8_t again[9] = {};
  SHEET_FORM_REQUEST(40, again);
  EXPECT_EQ(qor::pstr_view(again), "LIST");
}

TEST_F(OutputSheet, OpenMacroAndFormatChangeImages) {
  SHEET_REC rec = opened(-1);
  EXPECT_EQ(rec.sheet, -1);
  EXPECT_EQ(Bytes(rec.part, rec.part + 24), sheettest::server_part());
  SHT_MACRO_STT(&rec);
  MAKE_SHT_ANG_FORM(&rec, 5, -30);
  MAKE_SHT_ANG_FORM(&rec, 5, 3);
  MAKE_SHT_ZHY_FORM(&rec, 6, 9);
  MAKE_SHT_FORM_RSPC(&rec, 7, 123);
  rec_->rspc = -4;
  int32_t value = 0;
  GET_SHT_FORM_RSPC(&rec, 7, &value);
  EXPECT_EQ(value, -4);
  rec_->macro_result = 3;
  int32_t result = 0;
  SHT_MACRO_END(&rec, &result);
  EXPECT_EQ(result, 3);

  auto m = rec_->taken();
  ASSERT_EQ(rec_->codes(), (std::vector<int16_t>{1, 98, 71, 71, 71, 71, 75, 99}));
  // Open: number -1, the name blank padded to 8, flag 5.
  EXPECT_EQ(qor::ld_i32(m[0].data() + 6), -1);
  EXPECT_EQ(std::string(m[0].begin() + 10, m[0].begin() + 19), std::string("\x08LIST    "));
  EXPECT_EQ(m[0][43], 5);
  EXPECT_EQ(m[0][2], 1);
  // Macro start: the sheet handle.
  EXPECT_EQ(Bytes(m[1].begin() + 6, m[1].begin() + 10), Bytes(rec.part, rec.part + 4));
  // Format changes: page 1, item, kind, value in the body; a kind-0 body
  // is zero elsewhere.
  struct Body {
    size_t msg;
    int16_t item, kind, value;
  } bodies[] = {{2, 5, 0, 0}, {3, 5, 0, 4}, {4, 6, 0, 9}, {5, 7, 7, 123}, {6, 7, 7, 0}};
  for (auto b : bodies) {
    const uint8_t* body = m[b.msg].data() + 11;
    EXPECT_EQ(m[b.msg][2], 1);
    EXPECT_EQ(m[b.msg][8], 0);
    EXPECT_EQ(qor::ld_i16(body + 4), 1) << b.msg;
    EXPECT_EQ(qor::ld_i16(body + 6), b.item) << b.msg;
    EXPECT_EQ(qor::ld_i16(body + 10), b.kind) << b.msg;
    EXPECT_EQ(qor::ld_i16(body + 12), b.value) << b.msg;
  }
  Bytes zero_body(m[2].begin() + 11, m[2].end());
  zero_body[4] = zero_body[6] = 0;
  EXPECT_EQ(zero_body, Bytes(300, 0));
  // Another number opens with flag 0 and is kept.
  SHEET_REC kept = opened(31);
  EXPECT_EQ(kept.sheet, 31);
  EXPECT_EQ(rec_->taken().back()[43], 0);
}

// Close by output sense and device: the paper register and the deletion
// of a paper sheet, the document output of another sheet.
TEST_F(OutputSheet, CloseBySenseAndDevice) {
  struct Case {
    int8_t sense;
    int32_t device;
    int16_t type;
    size_t registrations;
    bool deleted;
    const char* document;  // expected document-output line, or ""
  } cases[] = {
      {1, 5, 1, 1, true, ""},
      {2, 5, 1, 1, false, ""},
      {3, 5, 1, 0, false, ""},
      {1, -9999, 1, 0, true, ""},
      {2, -9999, 1, 0, false, ""},
      {1, 5, 0, 0, false, "CDC_OUTPUT_DOCUMENT 0 1 5 1 2 40"},
      {2, 7, 3, 0, false, "CDC_OUTPUT_DOCUMENT 1 1 7 1 2 40"},
      {3, 5, 0, 0, false, "CDC_OUTPUT_DOCUMENT 1 0 5 1 2 40"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.sense) + " " + std::to_string(c.device) + " " +
                 std::to_string(c.type));
    fs::remove(qor::run_log_path(y4tqdap::kLogName));
    fs::remove(qor::run_log_path(y4cdclep::kLogName));
    PUT_OM_SENSE(c.sense);
    PUT_OM_DEVIS(c.device);
    cabinet_sheet(40, c.type);
    SHEET_REC rec = opened(40);
    EXPECT_EQ(close(&rec), 0);
    auto paper = log_lines(y4tqdap::kLogName);
    EXPECT_EQ(count_prefix(paper, "TQDAP_PAPER_IDPEGIST 40 "), c.registrations);
    EXPECT_EQ(count_prefix(paper, "TQDAP_PAPER_IDPEGISTSTART 1 " + std::to_string(c.device)),
              c.registrations);
    EXPECT_EQ(count_prefix(paper, "TQDAP_PAPER_IDPEGISTEND "), c.registrations);
    EXPECT_EQ(flsvc::has_sheet(40), !c.deleted);
    EXPECT_EQ(rec.sheet, c.deleted ? -1 : 40);
    auto docs = log_lines(y4cdclep::kLogName);
    if (*c.document != 0) {
      EXPECT_EQ(docs, (std::vector<std::string>{"CDC_OUTPUT_MODE 1 2", c.document}));
    } else {
      EXPECT_TRUE(docs.empty());
    }
  }
}

TEST_F(OutputSheet, NoSettingsFileRegistersThePaperAndDeletesTheSheet) {
  cabinet_sheet(40, 1);
  SHEET_REC rec = opened(40);
  EXPECT_EQ(close(&rec), 0);
  EXPECT_EQ(count_prefix(log_lines(y4tqdap::kLogName), "TQDAP_PAPER_IDPEGISTSTART 1 1 "), 1u);
  EXPECT_FALSE(flsvc::has_sheet(40));
  EXPECT_EQ(rec.sheet, -1);
}

// A new sheet is registered at its close: kind 1 of the form, the title
// blank padded to 20 as its user name; then requests 3 and 2.
TEST_F(OutputSheet, NewSheetIsRegisteredWithTheTitleAndClosedByRequestsThreeAndTwo) {
  PUT_OM_SENSE(3);
  SHEET_REC rec = opened(-1);
  EXPECT_EQ(close(&rec, "ABC"), 0);
  ASSERT_GT(rec.sheet, 0);
  EXPECT_EQ(title_, "ABC" + std::string(17, ' '));
  flsvc::Sheet s = flsvc::get_sheet(int16_t(rec.sheet));
  EXPECT_EQ(s.form, 12);
  EXPECT_EQ(s.user_name, "ABC" + std::string(17, ' '));
  auto m = rec_->taken();
  ASSERT_GE(m.size(), 3u);
  const Bytes& three = m[m.size() - 2];
  const Bytes& two = m[m.size() - 1];
  EXPECT_EQ(qor::ld_i16(three.data() + 4), 3);
  EXPECT_EQ(qor::ld_i32(three.data() + 6), rec.sheet);
  EXPECT_EQ(std::string(three.begin() + 10, three.begin() + 15), "\x04LIST");
  EXPECT_EQ(Bytes(three.begin() + 19, three.begin() + 43), sheettest::server_part());
  EXPECT_EQ(three[43], 1);
  // Request 2 is the reply of request 3 with the code changed.
  Bytes expect = three;
  qor::st_i16(expect.data() + 4, 2);
  EXPECT_EQ(two, expect);
  // The close's result is that of request 2.
  rec_->close_result = 6;
  SHEET_REC again = opened(rec.sheet);
  EXPECT_EQ(close(&again), 6);
}

TEST_F(OutputSheet, ConversionsOfTheFirstDataFile) {
  PUT_OM_SENSE(3);
  qortest::write_file(qor::host_path("B:\\DATA\\L1.DAT").path, "data");
  cabinet_sheet(40, 1, {"L1.DAT"});
  SHEET_REC rec = opened(40);
  close(&rec);
  EXPECT_EQ(log_lines(y4nonmex::kLogName), (std::vector<std::string>{"INMREPLACE B:\\DATA\\L1.DAT"}));
  EXPECT_TRUE(log_lines(y4cdclep::kLogName).empty()) << "no name-table conversion";
  close(&rec, "T", true);
  EXPECT_EQ(log_lines(y4cdclep::kLogName),
            (std::vector<std::string>{"CDC_CHECK_REPLACE_TEXT B:\\DATA\\L1.DAT 8 \"\" C:\\TEMP\\NAM_MAKE.CSV"}));
  EXPECT_EQ(log_lines(y4nonmex::kLogName).size(), 2u);
  // A data file that does not exist is not converted.
  fs::remove(qor::host_path("B:\\DATA\\L1.DAT").path);
  close(&rec, "T", true);
  EXPECT_EQ(log_lines(y4nonmex::kLogName).size(), 2u);
}

TEST_F(OutputSheet, CloseRestoresTheFormPartsAndRemovesSheetDef) {
  PUT_OM_SENSE(3);
  cabinet_sheet(40, 1);
  SHEET_REC rec = opened(40);
  close(&rec);
  EXPECT_FALSE(fs::exists(qor::host_path("SHEET.DEF").path));
  EXPECT_EQ(read_calcform(), calcform_pattern());
}

TEST_F(OutputSheet, SheetDefHoldsThePartsAndPutsThemBack) {
  appkit::tqd_formfile_stt();
  const std::string def = qortest::read_file(qor::host_path("SHEET.DEF").path);
  ASSERT_EQ(def.size(), size_t(kSheetDefSize));
  const auto form = calcform_pattern();
  EXPECT_EQ(Bytes(def.begin(), def.begin() + 32), Bytes(form.begin() + 241, form.begin() + 273));
  EXPECT_EQ(Bytes(def.begin() + 32, def.begin() + 120), Bytes(form.begin() + 37, form.begin() + 125));
  EXPECT_EQ(Bytes(def.begin() + 120, def.end()), Bytes(form.begin() + 125, form.begin() + 213));
  // Another writer changes the definition during the close: the parts
  // come back, the rest is the library's copy.
  auto changed = form;
  std::fill(changed.begin(), changed.end(), 0x5A);
  int32_t status = 0;
  CALCFORM(changed.data(), &status);
  appkit::tqd_formfile_end();
  EXPECT_EQ(read_calcform(), form);
  EXPECT_FALSE(fs::exists(qor::host_path("SHEET.DEF").path));
  // Without SHEET.DEF the definition is not touched.
  CALCFORM(changed.data(), &status);
  appkit::tqd_formfile_end();
  EXPECT_EQ(read_calcform(), changed);
}

// A close waits for the close another program runs (the session's lock),
// so it never writes over that program's SHEET.DEF.
TEST_F(OutputSheet, CloseWaitsForTheSessionLock) {
  PUT_OM_SENSE(3);
  cabinet_sheet(40, 1);
  SHEET_REC rec = opened(40);
  const size_t before = rec_->taken().size();
  auto lock = std::make_unique<qor::FileLock>(appkit::sheet_def_lock_file());
  ASSERT_TRUE(lock->held());
  std::thread other([&] { close(&rec); });
  qor::sleep_ms(200);
  EXPECT_FALSE(fs::exists(qor::host_path("SHEET.DEF").path));
  EXPECT_EQ(rec_->taken().size(), before) << "no close request while the lock is held";
  lock.reset();
  other.join();
  EXPECT_EQ(rec_->codes().back(), 2);
  EXPECT_FALSE(fs::exists(qor::host_path("SHEET.DEF").path));
}

}  // namespace
