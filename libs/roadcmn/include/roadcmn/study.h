// The learned-values file "GR_STUDY.FIL" (in the current folder): records
// of 256 bytes, an int16 key then 254 data bytes of the caller's. Records
// are numbered from 1 in file order; the first record of a key is used.
//
// Every store and delete takes the workspace's lock of the file (so two
// programs never interleave their changes) and replaces the file whole. A
// piece of a record at the end of a damaged file is never read; a store or
// delete drops it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace road {

inline constexpr int kStudyRecord = 256;
inline constexpr int kStudyData = 254;

bool GR_STUDY_ARI();
// The number (from 1) of the first record of the key; 0 when there is none
// (or no file, or it lies beyond record 32767).
int16_t GET_SEEK_NO(int32_t key);
// Status 0 and the data when the key is stored; 1 and the data untouched
// otherwise.
void GR_STUDY_GET(int16_t key, uint8_t* data, int32_t& status);
// Stores the data under the key (over its first record, or appended):
// status 0; 1 when the file could not be written (it is as it was).
void GR_STUDY_PUT(int16_t key, const uint8_t* data, int32_t& status);
// GR_STUDY_PUT of the program's learned values; a store that failed is
// said (ERRDISP, naming the file). False then.
bool keep_study(int16_t key, const uint8_t* data);
// Removes every record of the key: status 0 when there was one, else 1
// (1 too when the file could not be written).
void GR_STUDY_DEL(int16_t key, int32_t& status);

namespace study {
// The number (from 1) of the first whole record of the key; 0 when none.
int64_t find(std::span<const uint8_t> file, int32_t key);
// The whole records of the file without those of the key.
std::vector<uint8_t> without(std::span<const uint8_t> file, int32_t key);
// The whole records with the data stored under the key.
std::vector<uint8_t> with(std::span<const uint8_t> file, int16_t key, const uint8_t* data);
}  // namespace study

}  // namespace road
