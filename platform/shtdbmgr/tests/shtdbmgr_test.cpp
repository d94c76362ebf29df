// The sheet-database manager in process through raw base-system calls:
// malformed requests are refused with nothing changed and the server goes
// on answering; the macro bracket and format changes; the form file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace req = shtdbmgr::req;
using Bytes = std::vector<uint8_t>;

// The tests build raw 256-byte requests and 311-byte messages, send them over a real link to a
// server in the same process, and check the answers byte by byte. The fixture stores a small form,
// registers a new server, links to it and opens one sheet, whose handle the helpers put into later
// requests. Each test therefore starts with an empty sheet of two items and one database. The
// tests outside the fixture need only a temporary workspace, for the form file and for the
// clean-up made when a server is created.
class Shtdbmgr : public ::testing::Test {
 protected:
  void SetUp() override {
    shtdbmgr::Form form;
    form.name = "F";
    form.items = 2;
    form.per_page = {10, 10};
    form.dbs.push_back({5, 8, {"A"}});
    // The form must be stored before the open below, which builds the sheet from it.
    ASSERT_TRUE(shtdbmgr::put_form(form));
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    ASSERT_EQ(SRVLNK2(&link, shtdbmgr::kServerName), 0);
    SHTDBMGR_REQ r = request(1);
    // No positive number, so nothing is loaded and the sheet comes new from form F.
    qor::st_i32(r.b + req::kSheet, -1);
    r.b[req::kName] = 1;
    r.b[req::kName + 1] = 'F';
    ASSERT_EQ(exchange(r), 0);
    std::memcpy(handle, r.b + req::kPart, 4);
  }
  // The link goes first, while the server it leads to is still registered.
  void TearDown() override {
    SRVUNLNK(&link);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  SHTDBMGR_REQ request(int16_t code) {
    SHTDBMGR_REQ r{};
    r.b[req::kMarker] = 1;
    qor::st_i16(r.b + req::kCode, code);
    return r;
  }
  SHTDBMGR_REQ item_req(int16_t code, int16_t item, int16_t recno, const std::string& data) {
    SHTDBMGR_REQ r = request(code);
    std::memcpy(r.b + req::kSheet, handle, 4);
    qor::st_i16(r.b + req::kRecno, recno);
    qor::st_i16(r.b + req::kItem, item);
    // At most 201 bytes are copied, but the length field takes the full size; tests that need a
    // false length set it afterwards.
    std::memcpy(r.b + req::kData, data.data(), std::min<size_t>(data.size(), 201));
    qor::st_u16(r.b + req::kLength, uint16_t(data.size()));
    return r;
  }
  // Gives the result byte, or -1 when a send or receive fails. The answer overwrites the request,
  // so callers read the returned fields from it.
  int exchange(SHTDBMGR_REQ& r, const Bytes& second = {}, bool has_second = false) {
    if (C_SEND(&link, r.b, 256) != 0) return -1;
    if (has_second && C_SEND(&link, second.data(), int32_t(second.size())) != 0) return -1;
    if (C_RECV(&link, r.b, 256) != 0) return -1;
    return r.b[req::kResult];
  }
  // The count comes back in the field that carried the record number.
  int16_t count(int16_t item) {
    SHTDBMGR_REQ r = item_req(50, item, 0, "");
    EXPECT_EQ(exchange(r), 0);
    return qor::ld_i16(r.b + req::kRecno);
  }
  TCB link{};
  uint8_t handle[4] = {};
  // A member, so the workspace exists before SetUp writes the form and lasts until TearDown is
  // over.
  qortest::TempWorkspace ws;
};

TEST_F(Shtdbmgr, MalformedRequestsAreRefusedAndChangeNothing) {
  SHTDBMGR_REQ ok = item_req(11, 1, 1, "first");
  ASSERT_EQ(exchange(ok), 0);

  // Slot 3 and serial 0x1234. The new server has opened one sheet, with serial 1, so this handle
  // matches none.
  uint8_t other[4] = {3, 0, 0x34, 0x12};
  struct Case {
    const char* what;
    SHTDBMGR_REQ r;
  };
  std::vector<Case> cases;
  cases.push_back({"unknown code", request(77)});
  cases.push_back({"202-byte item", item_req(11, 1, 2, std::string(201, 'x'))});
  // One more than the 201 bytes an item may hold; only the length field says so, the data is still
  // 201 bytes.
  qor::st_u16(cases.back().r.b + req::kLength, 202);
  cases.push_back({"item 3 of 2", item_req(11, 3, 1, "x")});
  cases.push_back({"record 0", item_req(12, 1, 0, "x")});
  cases.push_back({"bad handle", item_req(11, 1, 1, "x")});
  std::memcpy(cases.back().r.b + req::kSheet, other, 4);
  cases.push_back({"read 202", item_req(10, 1, 1, "")});
  qor::st_u16(cases.back().r.b + req::kLength, 202);
  for (Case& c : cases) {
    EXPECT_EQ(exchange(c.r), shtdbmgr::kRefused) << c.what;
  }
  // A request of the wrong size, and a record transfer of the wrong size.
  Bytes small(100, 0);
  ASSERT_EQ(C_SEND(&link, small.data(), 100), 0);
  SHTDBMGR_REQ back{};
  // The answer to the 100-byte message has the full request size.
  ASSERT_EQ(C_RECV(&link, back.b, 256), 0);
  EXPECT_EQ(back.b[req::kResult], shtdbmgr::kRefused);
  // Asks for the handle of the database labelled 5. The 6 bytes that come back go into the sheet
  // field of the database requests below.
  SHTDBMGR_REQ h = request(129);
  std::memcpy(h.b + req::kSheet, handle, 4);
  qor::st_i16(h.b + req::kRecno, 5);
  ASSERT_EQ(exchange(h), 0);
  SHTDBMGR_REQ w = request(119);
  std::memcpy(w.b + req::kSheet, h.b + req::kDbHandle, 6);
  qor::st_i32(w.b + req::kRecno32, 1);
  qor::st_u16(w.b + req::kRecLength, 8);
  // The request announces 8 bytes and 7 follow, which is refused when the second part arrives.
  EXPECT_EQ(exchange(w, Bytes(7, 'r'), true), shtdbmgr::kRefused);
  SHTDBMGR_REQ n = request(122);
  std::memcpy(n.b + req::kSheet, h.b + req::kDbHandle, 6);
  ASSERT_EQ(exchange(n), 0);
  // Record 1 would have raised the count to 1 had the refused transfer been applied.
  EXPECT_EQ(qor::ld_i32(n.b + req::kRecno32), 0);

  // A flush block with one bad entry applies none of them.
  Bytes block(5120, 0);
  // Kind 16, the sheet handle, record 5, item 1, length 2, mode 0. With the two data bytes the
  // entry takes 16 bytes, so the second one starts at 16.
  const uint8_t good[14] = {16, 0, handle[0], handle[1], handle[2], handle[3], 5, 0, 1, 0, 2, 0, 0, 0};
  std::memcpy(block.data(), good, 14);
  block[14] = 'o';
  block[15] = 'k';
  std::memcpy(block.data() + 16, good, 14);
  // Byte 8 of an entry is the low byte of its item number, and the form has only 2 items.
  block[16 + 8] = 9;  // item 9
  SHTDBMGR_REQ f = request(97);
  qor::st_i16(f.b + req::kSheet, 2);
  EXPECT_EQ(exchange(f, block, true), shtdbmgr::kRefused);
  SHTDBMGR_REQ f2 = request(97);
  qor::st_i16(f2.b + req::kSheet, 1);
  EXPECT_EQ(exchange(f2, Bytes(5119, 0), true), shtdbmgr::kRefused);  // short block

  // Still serving, and nothing changed.
  EXPECT_EQ(count(1), 1);
  SHTDBMGR_REQ read = item_req(10, 1, 1, "");
  qor::st_u16(read.b + req::kLength, 201);
  ASSERT_EQ(exchange(read), 0);
  // The server clears the field before filling it, so the text ends at the zero after "first".
  EXPECT_EQ(std::string(reinterpret_cast<char*>(read.b + req::kData)), "first");
  EXPECT_EQ(read.b[req::kMode], 2);

  // The good entry alone goes in.
  SHTDBMGR_REQ f3 = request(97);
  qor::st_i16(f3.b + req::kSheet, 1);
  // The same block, but with a count of 1 the bad second entry is not looked at.
  EXPECT_EQ(exchange(f3, block, true), 0);
  // Records 2 to 4 are made as well when record 5 is written.
  EXPECT_EQ(count(1), 5);
}

TEST_F(Shtdbmgr, MacroBracketCollectsFormatChanges) {
  SHTDBMGR_REQ start = request(98);
  std::memcpy(start.b + req::kSheet, handle, 4);
  // Sent directly instead of through exchange, which would wait for an answer that does not come.
  ASSERT_EQ(C_SEND(&link, start.b, 256), 0);  // no answer
  SHEET_MSG change{};
  change.request = 1;
  change.code = 71;
  qor::st_i16(change.body + 4, 1);
  // Item 2 at 6, kind 7 at 10 and the value 33 at 12, the places from which the server reads them.
  qor::st_i16(change.body + 6, 2);
  qor::st_i16(change.body + 10, 7);
  qor::st_i16(change.body + 12, 33);
  ASSERT_EQ(C_SEND(&link, &change, 311), 0);  // no answer
  SHEET_MSG query{};
  query.request = 1;
  query.code = 75;
  qor::st_i16(query.body + 6, 2);
  qor::st_i16(query.body + 10, 7);
  // Each query is sent from a copy, because the answer is received into the same buffer.
  SHEET_MSG q = query;
  ASSERT_EQ(C_SEND(&link, &q, 311), 0);
  ASSERT_EQ(C_RECV(&link, &q, 311), 0);
  // This answer also shows that the start and the change sent none: either would have arrived here
  // first.
  EXPECT_EQ(qor::ld_i16(q.body + 12), 0);  // not applied before the end
  SHEET_MSG end{};
  end.request = 1;
  end.code = 99;
  ASSERT_EQ(C_SEND(&link, &end, 311), 0);
  ASSERT_EQ(C_RECV(&link, &end, 311), 0);
  EXPECT_EQ(end.result, 0);
  q = query;
  ASSERT_EQ(C_SEND(&link, &q, 311), 0);
  // The query names no sheet; it is answered from the one last named on this link, here by the
  // start request.
  ASSERT_EQ(C_RECV(&link, &q, 311), 0);
  EXPECT_EQ(q.result, 0);
  EXPECT_EQ(qor::ld_i16(q.body + 12), 33);
}

TEST(ShtdbmgrForms, FormFileAndDefault) {
  qortest::TempWorkspace ws;
  // A form that is not in the file gives the default number of items and no databases.
  shtdbmgr::Form f = shtdbmgr::form_of("UNKNOWN ");
  EXPECT_EQ(f.items, shtdbmgr::kDefaultItems);
  EXPECT_TRUE(f.dbs.empty());
  shtdbmgr::Form g;
  g.name = "Out1";
  g.items = 2;
  g.per_page = {7, 9};
  g.dbs.push_back({3, 228, {"P 1 10", "Q 11 8"}});
  ASSERT_TRUE(shtdbmgr::put_form(g));
  // Stored as "Out1" and found as "OUT1" with trailing blanks, so neither case nor padding counts
  // in the lookup.
  shtdbmgr::Form back = shtdbmgr::form_of("OUT1    ");
  EXPECT_EQ(back.items, 2);
  EXPECT_EQ(back.per_page, (std::vector<int16_t>{7, 9}));
  ASSERT_EQ(back.dbs.size(), 1u);
  EXPECT_EQ(back.dbs[0].label, 3);
  EXPECT_EQ(back.dbs[0].record_length, 228);
  // The field texts hold blanks and must come back whole and in order.
  EXPECT_EQ(back.dbs[0].fields, (std::vector<std::string>{"P 1 10", "Q 11 8"}));
}

}  // namespace

namespace {

// The test setting: reads of the named form's sheets refused (writes go
// on), a form of 0 records per page.
TEST_F(Shtdbmgr, TestSettingFailsReadsAndGivesZeroRows) {
  SHTDBMGR_REQ w = item_req(11, 1, 1, "kept");
  ASSERT_EQ(exchange(w), 0);
  auto page_size = [&] {
    SHTDBMGR_REQ r = item_req(shtdbmgr::code::kPageSize, 1, 0, "");
    EXPECT_EQ(exchange(r), 0);
    return qor::ld_i16(r.b + req::kRecno);
  };
  auto read = [&] {
    SHTDBMGR_REQ r = item_req(shtdbmgr::code::kReadItem, 1, 1, "");
    qor::st_u16(r.b + req::kLength, 201);
    return exchange(r);
  };
  EXPECT_EQ(page_size(), 10);
  EXPECT_EQ(read(), 0);
  // Added behind the form that SetUp stored, with the server running: the setting takes effect
  // without a new server. The entry " f" must match form F, so blanks and case are ignored in the
  // list.
  qortest::write_file(shtdbmgr::forms_file(),
                      qortest::read_file(shtdbmgr::forms_file()) +
                          "[test]\nfailreads=OTHER, f\nzerorows=f\n");
  EXPECT_EQ(page_size(), 0);
  EXPECT_EQ(read(), shtdbmgr::kRefused);
  SHTDBMGR_REQ w2 = item_req(11, 1, 2, "still written");
  EXPECT_EQ(exchange(w2), 0);
  // The write to record 2 went in although reads of this form are refused.
  EXPECT_EQ(count(1), 2);
}

}  // namespace

namespace {

// Temporaries of stores of sheets that were killed ("<sheet>.tmp.<pid>.<n>",
// no store holds them) go when the server is made; one a store is writing
// stays, and so does every other file of the folder.
TEST(ShtdbmgrStart, RemovesTheTemporariesOfKilledStores) {
  qortest::TempWorkspace ws;
  const std::filesystem::path dir = shtdbmgr::sheet_file(1).parent_path();
  std::filesystem::create_directories(dir);
  const std::filesystem::path sheet = shtdbmgr::sheet_file(7);
  qortest::write_file(sheet, "stored");
  const std::string base = sheet.filename().string();
  // Two leftovers of sheet 7 that no store in this process holds; both must go.
  for (const char* tail : {".tmp.99999.1", ".tmp.424242.17"}) qortest::write_file(dir / (base + tail), "half");
  qortest::write_file(dir / "NOTES.tmp", "not a temporary of a store");
  // Must stay in scope until the folder has been listed, since its temporary has to be held while
  // the server is made.
  qor::FileReplacement writing;  // a store under way in this process
  ASSERT_TRUE(writing.begin(shtdbmgr::sheet_file(8), ".tmp"));
  // Making the server does the clean-up; no link or request is needed.
  auto server = shtdbmgr::make_server();
  std::set<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir)) left.insert(e.path().filename().string());
  const std::string held = std::filesystem::path(shtdbmgr::sheet_file(8)).filename().string() + ".tmp.";
  // The stored sheet 7, NOTES.tmp and the held temporary of sheet 8.
  EXPECT_EQ(left.size(), 3u) << ::testing::PrintToString(left);
  EXPECT_TRUE(left.count("NOTES.tmp"));
  EXPECT_TRUE(left.count(base));
  // The held temporary is found by its beginning, because the end of its name differs from run to
  // run.
  EXPECT_EQ(std::count_if(left.begin(), left.end(), [&](const std::string& n) { return n.rfind(held, 0) == 0; }), 1);
}

}  // namespace
