// What the converter's result codes say to a person: the message the
// converter writes to its error log for the code, where it writes one, and
// what the code means. A code of no entry is the base system's file-copy
// code passed on.
#pragma once

#include <cstdint>

#include "cnvrtr/result_codes.h"

namespace cnvrtr {

struct ResultText {
  int32_t code;
  const char* message;  // the log message (code page 932), or nullptr
  const char* meaning;
};

inline constexpr ResultText kResultTexts[] = {
    {RTN_OK, nullptr, "done"},
    {RTN_PRESET, nullptr, "not done: the conditions were not confirmed, or the file could not be read"},
    {ERROR_OPEN_ELSEWHERE, "この図面は既に開かれています", "the target drawing is open for writing in another process"},
    {ERROR_DRIVE_NOT_READY, "ドライブの準備が出来ていません。", "a drive named in a file argument is not ready"},
    {ERROR_DRIVE_PROTECT, "ドライブが書き込み禁止です。", "the drive of the file to be written is write-protected"},
    {ERROR_DISK_FREE_SIZE, nullptr, "not enough free space for the result"},
    {ERROR_FILE_NOT_FOUND, "ファイルが見つかりません。", "the file to be read does not exist"},
    {DXFIN_ERROR_BLOCK_FORMAT, "ﾌﾞﾛｯｸ定義内の参照関係を解決できません。", "references between block definitions cannot be resolved"},
    {DXFIN_ERROR_BLOCK_OVER, "ﾌﾞﾛｯｸ図形数が許容範囲を超えています。", "too many block figures"},
    {ERROR_OUTOFSUPPORT_VER, nullptr, "the TUF file's version is not supported"},
    {NURBS_ERROR_DXFDATA_BROKEN, "ｽﾌﾟﾗｲﾝﾃﾞｰﾀが壊れている為変換できません。", "broken spline data"},
    {ERROR_SRC_WORKFILE_COPY_DENIED, nullptr, "copying the source into its work file failed"},
    {ERROR_DST_WORKFILE_COPY_DENIED, nullptr, "copying the finished work file to the target failed"},
};

// The entry of `code`, or nullptr (a file-copy code).
inline const ResultText* result_text(int32_t code) {
  for (const ResultText& t : kResultTexts)
    if (t.code == code) return &t;
  return nullptr;
}

// The log message of `code` (code page 932); nullptr when it has none.
inline const char* result_message(int32_t code) {
  const ResultText* t = result_text(code);
  return t != nullptr ? t->message : nullptr;
}

}  // namespace cnvrtr
