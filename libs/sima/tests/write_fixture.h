// The entity and figure databases (ELMSRV in process), FLSVC with the sheet
// data folder for the observation tables, and a run of the SIMA writers
// started on them in a temporary workspace; a text dump of what they hold.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "qortest/tempdir.h"

namespace simatest {

struct Pt {
  std::string number, name;
};

// The entities with their group records and the figure records of the
// stores the block is linked to; the observation tables of the sheet data
// folder "B:\SHEET" as python3-dbfread reads them (nullopt without it).
std::string dump_databases(uint8_t* edb);
std::optional<std::string> dump_tables_of(const std::filesystem::path& scratch);

class SimaWrite : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps of the load, as the load run takes them for a record.
  void survey_point(std::string number, const std::string& name, double x, double y,
                    double h = 0, bool has_h = false);
  // A lot (group 204, figure 37) of composing points; returns its figure id.
  int32_t lot(const std::string& number, const std::string& name, int lot_kind,
              const std::vector<Pt>& points, int32_t position = 0);
  // Composing points of the current section into the point table.
  void member_points(const std::vector<Pt>& points, int32_t member_group);
  // A route of a route kind in a route group; its figure id.
  int32_t route(const std::string& number, const std::string& name, int route_kind, int group,
                const std::vector<Pt>& points);

  // The entities with their group records, the figure records, and the
  // observation tables as an independent dBASE reader sees them.
  std::string dump_databases();
  std::string dump_tables();
  // The dumps against the golden files `name`.txt and `name`.tables.txt of
  // the test's own golden folder (QOR_SIMA_GOLDEN of the test's target: the
  // fixture is compiled once for them all).
#ifdef QOR_SIMA_GOLDEN
  void expect_golden(const std::string& name) { expect_golden_in(QOR_SIMA_GOLDEN, name); }
#endif
  void expect_golden_in(const std::string& dir, const std::string& name);

  qortest::TempWorkspace ws;
  uint8_t edb[1536] = {};
  std::vector<std::vector<std::string>> messages;
};

}  // namespace simatest
