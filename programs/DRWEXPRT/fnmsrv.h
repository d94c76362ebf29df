// The file list of the deletion screen (module FNMSRV): up to 200 listed
// files, each with its display name, date text, size in kilobytes and
// delete mark, and the paths behind them (up to 600).
#pragma once

#include <cstdint>
#include <string>

namespace drwexprt::fnm {

inline constexpr int32_t kEntryMax = 200;
inline constexpr int32_t kPathMax = 600;

void FILEDEL_INIT();
void FILEDEL_FINI();
// Appends one entry and its path while there is room; the display name is
// built from the path when `sheet_name` is empty.
void FILE_SET(const std::string& path, const std::string& sheet_name);
int32_t DSP_INF_CNT();
// Entry `index` (1-based).
void DSP_INF_REP(int32_t index, bool& mark, std::string& name, std::string& date, int32_t& size_kb);
void DEL_FLG_PUT(int32_t index, bool mark);
void DEL_FLG_ALL(bool mark);
bool DEL_FILE_ARI();
// Deletes the files of the marked entries and keeps the other entries, in
// order. An entry whose file could not be deleted stays listed (unmarked);
// false then.
bool SET_FNM_ALLDEL();
// The drive letter of the first path, "*" when there is none.
char GET_DRIVE();

// Display name and date text of a file.
std::string display_name(const std::string& path);
std::string date_text(const std::string& path);

}  // namespace drwexprt::fnm
