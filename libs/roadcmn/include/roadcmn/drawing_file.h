// The drawing-condition file "GRJYOKEN.FIL" of the road programs, in the
// special folder of the road system (MAKE_SPEC_FNM of Y4GR_ZUS).
//
// Fixed records of 257 bytes; record r holds condition kind r and byte 0 of
// every record its kind. Two layouts: the first of 7 records (kinds 0..6,
// 1799 bytes; its size is its only mark) and the second of 8 (kinds 0..7,
// 2056 bytes). GRJYOKEN_CHECK, run before every read or write, creates a
// missing file in the first layout and converts a first-layout file to the
// second; the file is replaced whole each time (a crash leaves the old file
// or the new one, never a mix). A file of another size is used as it is: a
// record it does not hold whole is not read (the caller's record stays).
//
// Each record but kinds 0, 3 and 4 carries a record version, upgraded in
// memory on every read (GRJYOKEN_VER_CONVERT); the file is not rewritten.
// The upgrades of kinds 1, 5 and 7 read road drawing conditions from the
// common area, and a kind-7 record of version 1 stores road drawing
// condition kind 7 back (conditions.h) on every such read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace road {

inline constexpr int kGrJknRecord = 257;
inline constexpr int kGrJknFirstSize = 7 * kGrJknRecord;   // 1799
inline constexpr int kGrJknSecondSize = 8 * kGrJknRecord;  // 2056

bool GR_JKNF_ARI();      // the file exists
void GRJYOKEN_CHECK();   // creates or converts it
// Reads the record of the kind in byte 0 of the caller's 257-byte record
// over it, then upgrades it.
void GR_JKN_GET(uint8_t* record);
// Writes the record over the record of its kind (only one the file holds).
void GR_JKN_PUT(const uint8_t* record);
void GRJYOKEN_VER_CONVERT(uint8_t* record);
void JKN_VER_1_INIT();     // writes the file in the first layout
void VER_1_GET(uint8_t* record);  // GR_JKN_GET without check and upgrade
void VER_1_TO_2_CONVERT(); // converts a first-layout file to the second

// The writer of the second layout, collecting the file in memory until
// VER_2_JKN_EXIT, which appends the kind-7 record and replaces the file.
void VER_2_JKN_INIT();
void SET_VER_2_JKN(const uint8_t* record);        // appends a record as it is
void SET_VER_2_JKN_PEN(int32_t item, uint16_t pen);  // item 13 appends the pen record
void SET_VER_2_JKN_MRM(const uint8_t* item, int32_t item_no);  // item 10 appends the rounding record
void VER_2_JKN_EXIT();

// First-form defaults of each kind (kind 4 reads road drawing conditions 3
// and 4 of the common area; kind 7 is the version-1 record).
void INIT_GR_HEAD_JKN_1(uint8_t* record);
void INIT_GR_PEN_JKN_1(uint8_t* record);
void INIT_GR_MRM_JKN_1(uint8_t* record);
void INIT_GR_JDW_JKN_1(uint8_t* record);
void INIT_GR_DSK_JKN_1(uint8_t* record);
void INIT_GR_SNK_JKN_1(uint8_t* record);
void INIT_GR_ZMN_JKN_1(uint8_t* record);
void INIT_GR_ODN_JKN(uint8_t* record);

namespace grjyoken {
// Record `index` of the file's bytes into `record` (257 bytes); false, and
// nothing copied, when the bytes do not hold it whole.
bool record_at(std::span<const uint8_t> file, int index, uint8_t* record);
// The second layout made from the 1799 bytes of the first.
void convert(std::span<const uint8_t, kGrJknFirstSize> first,
             std::span<uint8_t, kGrJknSecondSize> second);
}  // namespace grjyoken

}  // namespace road
