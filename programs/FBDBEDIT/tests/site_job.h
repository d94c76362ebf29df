// The job of the editor's end-to-end tests under the host: the job folder
// "B:\JOB" with its work folder, the drawing's entity database with points
// 1 to 5 ("1#BK", "2#KI", "3#T3", ...), the empty point-attribute table in
// the task's current folder ("C:\"), and the tables read back with the
// distribution's dBASE reader.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flsvc/flsvc.h"
#include "qortest/point_table.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "y4edbdll/entity_store.h"

namespace fbdbtest {

constexpr const char* kSiteDrawing = "B:\\JOB\\SITE.DRW";
constexpr const char* kSiteStore = "B:\\JOB\\SITE.DRW.QDB";

// In an open workspace.
inline void make_site_job() {
  namespace fs = std::filesystem;
  flsvc::set_folder(10, "B:\\JOB");
  flsvc::set_folder(16, "B:\\JOB\\WORK");
  fs::create_directories(qor::host_path("B:\\JOB\\WORK").path);
  fs::path dir = qor::host_path(kSiteStore).path;
  fs::create_directories(dir);
  auto store = qor::edb::EntityStore::open(dir);
  const char* parts[] = {"BK", "KI", "T3", "T4", "T5"};
  for (int n = 1; n <= 5; ++n) {
    EREC r{};
    r.JK = 101;
    r.FK = 1;
    r.OPRC_ID = -1;
    const std::string name = "     " + std::to_string(n) + "#" + parts[n - 1];
    qor::pstr_set(r.ENM, name, 40);
    store->put_entity(0, r);
  }
  qor::set_current_drive('C');
  qor::set_current_folder('C', "\\");
  qortest::make_point_table();
}

// A table's records, one line each, values joined by "|" (`scratch` is a
// file the reader may write).
inline std::string table_records(const char* table, const std::filesystem::path& scratch) {
  auto dump = qortest::dbf_dump({qor::host_path(table).path}, scratch);
  EXPECT_TRUE(dump.has_value()) << "python3-dbfread is needed (scripts/deps.sh)";
  if (!dump) return {};
  size_t at = dump->find('\n');
  at = dump->find('\n', at + 1);
  return dump->substr(at + 1);
}

}  // namespace fbdbtest
