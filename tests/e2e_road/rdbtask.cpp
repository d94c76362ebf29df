// Road tables test task: takes one 8-byte command from its starter and
// answers "OK" or what differed. Both servers are the ones its link finds
// (under qorhost: the host's, over the session socket).
//   TABLES   starts the field-book tables, writes FX section 1 (a header and
//            three rows) and reads it back, opens an SO section without
//            points; on the road database: route work on "B:\ROAD\R1", a
//            route path with ".." refused, a longitudinal record at 60.0
//            written and read back
//   TABREAD  in a new task: the tables found as they were, section 1 and
//            the longitudinal record read back
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "hwydat/records.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/usage.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "y4nubexd/y4nubexd.h"

namespace {

const uint8_t* u(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

std::string row(int n) {
  std::string r = "row " + std::to_string(n);
  r.resize(road::kFxRow, ' ');
  return r;
}

std::string read_section() {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(1, st);
  if (st != 0) return "open " + std::to_string(st);
  road::ODAN_HEAD h{};
  road::JOF_OTKL_GET(h, st);
  if (st != 0 || h.distance != 20.0 || h.points != 3) return "header " + std::to_string(st);
  uint8_t got[road::kFxRow];
  int n = 0;
  for (road::JOF_OOKL_GET(got, st); st == 0; road::JOF_OOKL_GET(got, st)) {
    ++n;
    if (std::string(reinterpret_cast<char*>(got), road::kFxRow) != row(n)) return "row " + std::to_string(n);
  }
  road::JOF_OTKL_CLOSE(st);
  if (n != 3) return "rows " + std::to_string(n);
  int32_t count = 0;
  road::JOF_O_MAX(count);
  return count == 1 ? "OK" : "sections " + std::to_string(count);
}

std::string tables(bool write) {
  road::JOS_LINK();
  int32_t st = -1;
  road::JOS_START(st);
  if (st != 0) return "start " + std::to_string(st);
  std::string answer = "OK";
  if (write) {
    road::JOF_OTKL_OPEN(1, st);
    road::ODAN_HEAD h{};
    h.points = 3;
    h.distance = 20.0;
    road::JOF_OTKL_PUT(h, st);
    for (int i = 1; i <= 3; ++i) road::JOF_OOKL_PUT(u(row(i)), st);
    road::JOF_OTKL_CLOSE(st);
    road::JOS_OTKL_OPEN(1, st);
    road::ODAN_POINT p{};
    int32_t got = 0;
    road::JOS_OOKL_GET2(p, got);
    if (st != 0 || got != 2) answer = "SO section " + std::to_string(st) + " " + std::to_string(got);
    road::JOS_OTKL_CLOSE(st);
  }
  if (answer == "OK") answer = read_section();
  road::JOS_END(st);
  road::JOS_UNLINK();
  return answer;
}

std::string path256(const std::string& p) {
  std::string s(256, ' ');
  s.replace(0, p.size(), p);
  return s;
}

std::string road_data(bool write) {
  const uint8_t name[17] = {2, 'R', '1'};
  if (write) {
    std::string bad = path256("B:\\ROAD\\..\\..\\ETC");
    road::JDB_STT(bad.data(), name);
    if (qor::ld_i16(road::APURDCMN.block.b) != hwydat::kRefusedCode) return "route with .. taken";
    road::JDB_END(bad.data());
  }
  {
    std::string path = path256("B:\\ROAD\\R1");
    road::JDB_STT(path.data(), name);
    if (qor::ld_i16(road::APURDCMN.block.b) != hwydat::kRouteLink) return "route refused";
    road::JDB_END(path.data());
  }
  road::JDNWF_OPEN();
  int32_t status = -1;
  uint8_t rec[36] = {4};
  qor::st_f32(rec + 1, 21.5f);
  std::memcpy(rec + 8, "\x03NO3", 4);
  if (write) {
    if (!road::JDNWF_SEEK(4, 60.0)) return "data before the write";
    road::JDNWF_WRITE(60.0, rec, status);
    if (status != 0) return "write " + std::to_string(status);
  }
  if (road::JDNWF_SEEK(4, 60.0)) return "no data at 60.0";
  uint8_t got[36] = {4};
  double d = 0;
  road::JDNWF_READ(d, got, status);
  road::JDNWF_CLOSE();
  if (status != 0 || d != 60.0 || std::memcmp(got, rec, 36) != 0) return "read back differs";
  return "OK";
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("RDBTASK",
                                      "a test task of the road tables on the road-database servers.",
                                      "Reads and writes: the field-book tables.")))
    return 0;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char command[8] = {};
  C_RECV(&tcb, command, 8);
  const std::string c(command, 8);
  // The survey system's id: the table start recalls survey conditions.
  const uint8_t survey_id = 11;
  AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
  std::filesystem::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "SYS");
  std::filesystem::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "R1");
  std::string answer;
  if (c == "TABLES  " || c == "TABREAD ") {
    const bool write = c == "TABLES  ";
    answer = tables(write);
    if (answer == "OK") answer = road_data(write);
  } else {
    answer = "unknown command";
  }
  C_SEND(&tcb, answer.data(), static_cast<int32_t>(answer.size()));
  return 0;
}
