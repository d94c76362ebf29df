// SIMAXCHG, the SIMA exchange command: the load run of one SIMA file, the
// hand-off to the route converter HWYSIMCV, the stop check and the
// data-file locks. The reader, the work tables and the writers are
// libs/sima.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simaxchg {

// A set over 0..31 (bit n: member n).
using KindSet = uint32_t;
constexpr KindSet kind_bit(int k) { return KindSet{1} << k; }
constexpr bool has_kind(KindSet s, int k) { return (s & kind_bit(k)) != 0; }

// Members of the kind set.
enum : int {
  kPoints = 1,      // 測点: the A section
  kRoutes = 3,      // 路線: the F sections
  kLots = 4,        // 画地: the D sections with their E triangles
  kRoad = 11,       // 道路: hand the file to HWYSIMCV only
  kAttributes = 12, // 属性: the relational-table input tool afterwards
  kCrossing = 13,   // 現況縦横断: hand over, and read
  kProfile = 14,    // 観測縦断: hand over, and read
};

// The load of one SIMA file (the work copy) into the element database;
// result 0 loaded (or nothing to load), 1 stopped by the user.
void SIMA_TEXT_LOAD(uint8_t* edb, const std::string& file, KindSet kinds,
                    int32_t same_number_rule, int32_t combining_rule, int32_t& result);

// Hands the file to "A:HWYSIMCV.EXE" over a task channel: the request
// records, then one answer byte.
void HWYSIMCV(uint8_t first, uint8_t second, const std::string& file, uint8_t opt1, uint8_t opt2,
              uint8_t opt3, uint8_t& answer);

// The list of lots cut to 2000 points, in its confirmation window.
void OVER2000_TBL_DSP();

// Stop check (module TEISICHK): the stop flag of the base system (bit 16
// of the task's system flags) and the one-line "停止"/"継続" window.
void TEISI_INIT();
bool TEISI_CHK();
bool TEISI_KAKUNIN();

// Data-file locks (module FILELOCK): this program keeps none.
void D_FILE_LOCK(const std::string& name);
bool D_FILE_LOCK_CHECK(const std::string& name);
void D_FILE_LOCK_FREE(const std::string& name);
void USR_LOCK_FREE(char drive, const std::string& folder);

// The relational-table input tool CSVLOAD (module RDBIN): started for the
// file's attribute data with its arguments as a vector; result 0 started,
// 10 not.
void RDB_IN(const std::string& file, uint8_t flag, int32_t& result);
bool RDB_INTOOL_EXIST();
void ZGETRDIR(std::string& folder);
// The file part of the name (drive and the extension of the file name
// removed) and the tool's arguments.
std::string csvload_file_part(const std::string& file);
std::vector<std::string> csvload_arguments(const std::string& relational,
                                           const std::string& file_part,
                                           const std::string& system, int32_t flag);

// The hand-over read screen: the kinds and the two rules for a file named
// before the start (run mode 1, or 2 with the road and attribute kinds).
bool RSCOM_RECV(bool mode2, int32_t& combining_rule, int32_t& same_number_rule,
                int32_t& version, KindSet& kinds, std::string& file);
// The renumbering settings screen "Ｎｏ付替設定" over the renumbering table.
void INP_NO_SET();
// The file selection screen (run mode 0).
// The command (command.cpp): its exit code, 0 when it loaded, was
// cancelled or was stopped by the user; 1 when it refused the file (missing,
// another version, damaged, its drive not ready, its work copy failed).
int32_t command_result();

bool READ_FILE_SEL(int32_t run_mode, int32_t& combining_rule, int32_t& same_number_rule,
                   int32_t& version, KindSet& kinds, std::string& file);

}  // namespace simaxchg
