// The books of one route in process: TRAVTSK2's header items and a route of
// one row, TRAVBOOK with angles to whole minutes.
#include <gtest/gtest.h>

#include "shtdbmgr/server.h"
#include "trav_fixture.h"

namespace travtest {
namespace {

class Books : public TraverseData<radtest::Radial> {
 protected:
  void SetUp() override {
    Radial::SetUp();
    conditions();
    forms();
  }
  // TRAVTSK2's table of input sheet `number` in output sheet `out`.
  travcalc::SheetPlace table(int32_t number, int32_t out) {
    SHEET_REC input{}, output{};
    int32_t st = -1;
    READ_SHEET(PStr(travcalc::kInputSheet).raw(), number, &input, &st);
    READ_SHEET(PStr(kSheetForm).raw(), out, &output, &st);
    travcalc::SheetPlace place;
    int32_t result = -1;
    travcalc::KEISAN_OUT_SHEET(&input, &output, &place, &result);
    EXPECT_EQ(result, 0);
    WRITE_SHEET(&output, &st);
    return place;
  }
  // TRAVBOOK's normal book of input sheet `number`, computed first.
  std::string book(int32_t number) {
    SHEET_REC input{}, list{};
    int32_t st = -1, result = -1;
    READ_SHEET(PStr(travcalc::kInputSheet).raw(), number, &input, &st);
    travcalc::CAL_AP(&input, &result);
    EXPECT_EQ(result, 0);
    READ_SHEET(PStr(kBookForm).raw(), 90, &list, &st);
    bool first = true;
    travcalc::KEISAN_OUT(&input, &list, &first, &result);
    EXPECT_FALSE(first);
    WRITE_SHEET(&list, &st);
    return book_text(stored(90), 35);
  }
};

// The kind (header item 21, left blank when 0) and the grade (header item
// 26) of the table's header.
TEST_F(Books, TableHeaderKindAndGrade) {
  hand_route();
  const struct {
    uint8_t kind, grade;
    const char* text;
  } cases[] = {{0, 0, "    "}, {2, 1, "甲一"}, {5, 6, "乙三"}, {1, 7, "    "}};
  int32_t out = 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(out);
    std::string h = head(7, 1, 2, 4, 5);
    h[size_t(H::kByte21)] = char(c.kind);
    h[size_t(H::kByte26)] = char(c.grade);
    store_route(out, h, rows({{2, 1, 1}, {1, 3, 3}, {3, 4, 4}, {4, 5, 0}}));
    const travcalc::SheetPlace place = table(out, out + 100);
    EXPECT_EQ(place.next_row, 11);  // one page of 10 rows
    EXPECT_EQ(place.next_head, 2);
    const auto s = stored(out + 100);
    ASSERT_EQ(s.dbs[0].records.size(), 1u);
    const std::string& r = s.dbs[0].records[0];
    EXPECT_EQ(i16(r, 17), c.kind);
    EXPECT_EQ(text(r, 19), c.text);
    EXPECT_EQ(i32(r, 24), 0);  // no accuracy record
    ++out;
  }
}

TEST_F(Books, TableOfARouteOfOneRowIsEmpty) {
  point(1, "S1", 1000, 1000);
  store_route(70, head(7, 1, 2, 4, 5), rows({{2, 1, 1}}));
  const travcalc::SheetPlace place = table(70, 170);
  EXPECT_EQ(place.next_row, 1);
  EXPECT_EQ(place.next_head, 1);
  const auto s = stored(170);
  EXPECT_TRUE(s.dbs[0].records.empty());
  EXPECT_TRUE(s.dbs[1].records.empty());
}

// The sheet server with every item's rows per page answered as 0 (a form
// the server stand-in itself never gives).
class NoRowsPerPage : public nubex::Server {
 public:
  std::unique_ptr<nubex::Session> open(const nubex::ClientInfo& client) override {
    struct Patch : nubex::Reply {
      nubex::Reply* to = nullptr;
      bool page_size = false;
      void send(const void* data, size_t length) override {
        std::vector<uint8_t> b(static_cast<const uint8_t*>(data),
                               static_cast<const uint8_t*>(data) + length);
        if (page_size && b.size() > size_t(shtdbmgr::req::kRecno) + 1)
          qor::st_i16(b.data() + shtdbmgr::req::kRecno, 0);
        to->send(b.data(), b.size());
      }
    };
    struct Session : nubex::Session {
      std::unique_ptr<nubex::Session> real;
      void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
        Patch p;
        p.to = &reply;
        p.page_size = length > size_t(shtdbmgr::req::kCode) + 1 &&
                      qor::ld_i16(data + shtdbmgr::req::kCode) == shtdbmgr::code::kPageSize;
        real->message(data, length, p);
      }
      void closed() override { real->closed(); }
    };
    auto s = std::make_unique<Session>();
    s->real = inner->open(client);
    return s;
  }
  std::shared_ptr<nubex::Server> inner = shtdbmgr::make_server();
};

TEST_F(Books, TableFormWithoutRowsIsRefused) {
  hand_route();
  SDBM_UNLNK(&sdbm);
  nubex::register_server(shtdbmgr::kServerName, std::make_shared<NoRowsPerPage>());
  SDBM_LNK(&sdbm);
  SET_SDBM(&sdbm);
  SHEET_REC input{}, output{};
  int32_t st = -1;
  READ_SHEET(PStr(travcalc::kInputSheet).raw(), 7, &input, &st);
  READ_SHEET(PStr(kSheetForm).raw(), 80, &output, &st);
  ASSERT_EQ(GET_SDBM_PGRNO(&output, 13), 0);
  travcalc::SheetPlace place;
  int32_t result = 0;
  travcalc::KEISAN_OUT_SHEET(&input, &output, &place, &result);
  EXPECT_NE(result, 0);
  EXPECT_EQ(place.next_row, 1);
  WRITE_SHEET(&output, &st);
  const auto s = stored(80);
  EXPECT_TRUE(s.dbs[0].records.empty());
  EXPECT_TRUE(s.dbs[1].records.empty());
}

// Angles to whole minutes print as degrees and minutes, then blanks.
TEST_F(Books, WholeMinuteAngles) {
  conditions(-60);
  hand_route(7, 90.0300);
  const std::string text = book(7);
  EXPECT_NE(text.find("S1               T3                90-03         -1  90-02           100.020"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace travtest
