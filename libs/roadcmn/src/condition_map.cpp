// The one table of the road drawing conditions in the application common
// areas 0 and 1, kind by kind. Rows are in the reader's order; the writers
// take them in the same order and then the computed values of
// conditions.cpp (kinds 0, 1 and 7).
#include "condition_map.h"

#include <array>

namespace road::map {
namespace {

constexpr Form B = Form::Bytes, R = Form::Real, P = Form::Pens;
constexpr Use Both = Use::Both, W = Use::Write, F = Use::FullWrite;

constexpr Piece kKind0[] = {
    {0, 0, 32, 762, B, Both},    {0, 1, 4128, 2, B, Both},
    {757, 0, 1052, 11, B, Both}, {765, 1, 149, 1, B, Both},
};

constexpr Piece kKind1[] = {
    {0, 1, 4178, 9, B, Both},   {9, 1, 8488, 4, B, Both},
    {13, 1, 133, 16, B, Both},  {13, 1, 4139, 16, B, W},
    {13, 1, 8497, 4, B, W},     {17, 1, 8519, 12, B, W},
    {31, 1, 9192, 6, B, Both},  {31, 1, 4162, 2, B, Both},
    {31, 1, 197, 2, B, W},      {33, 1, 4166, 2, B, Both},
    {45, 1, 9198, 2, B, Both},  {41, 1, 9200, 4, B, Both},
    {47, 1, 9204, 8, B, Both},  {29, 1, 172, 2, B, Both},
    {29, 1, 10038, 2, B, Both}, {70, 1, 586, 1, B, Both},
    {57, 1, 587, 6, B, Both},   {63, 1, 853, 6, B, Both},
    {37, 1, 4164, 2, B, Both},  {39, 1, 4168, 2, B, Both},
    {55, 0, 794, 2, B, Both},   {71, 0, 1810, 2, B, Both},
};

constexpr Piece kKind2[] = {{0, 1, 581, 5, B, Both}, {5, 0, 796, 1, B, Both}};
constexpr Piece kKind3[] = {{0, 1, 869, 376, B, Both}, {0, 1, 10042, 391, B, Both}};
constexpr Piece kKind4[] = {{0, 1, 1253, 331, B, Both}};
constexpr Piece kKind5[] = {{0, 1, 1589, 316, B, Both}};
constexpr Piece kKind6[] = {{0, 1, 1925, 316, B, Both}};

constexpr Piece kKind7[] = {
    {104, 1, 9154, 13, B, Both}, {8, 0, 797, 4, B, Both},    {20, 0, 801, 8, B, Both},
    {12, 1, 86, 4, B, Both},     {16, 1, 90, 4, B, Both},    {28, 0, 809, 16, B, Both},
    {117, 0, 825, 1, B, Both},   {44, 1, 94, 4, B, Both},    {48, 0, 826, 3, B, Both},
    {51, 1, 99, 1, B, Both},     {52, 1, 100, 4, B, Both},   {0, 1, 108, 4, B, Both},
    {4, 1, 112, 4, B, Both},     {56, 1, 116, 4, B, Both},   {60, 0, 829, 3, B, Both},
    {63, 1, 120, 1, B, Both},    {64, 0, 832, 4, B, Both},   {68, 0, 836, 39, B, Both},
    {118, 0, 1048, 4, B, Both},  {123, 0, 1313, 47, B, F},   {170, 0, 1620, 4, B, F},
    {174, 0, 1745, 1, B, F},
};

constexpr Piece kKind8[] = {
    {0, 0, 875, 91, B, Both},
    {91, 0, 1086, 169, B, F},
    {260, 0, 1360, 143, B, F},
    {403, 0, 1624, 65, B, F},
};

constexpr Piece kKind9[] = {
    {0, 0, 966, 8, B, Both},    {8, 1, 294, 10, B, Both},   {19, 1, 262, 1, B, Both},
    {18, 0, 974, 1, B, Both},   {20, 0, 975, 4, B, Both},   {25, 0, 979, 1, B, Both},
    {26, 1, 151, 13, B, Both},  {39, 0, 980, 1, B, Both},   {40, 1, 164, 8, B, Both},
    {48, 0, 1063, 4, B, Both},  {52, 0, 982, 1, B, Both},   {53, 1, 176, 13, B, Both},
    {66, 0, 983, 1, B, Both},   {67, 1, 189, 8, B, Both},   {75, 0, 984, 4, B, Both},
    {79, 0, 988, 1, B, Both},   {80, 1, 201, 13, B, Both},  {93, 0, 989, 1, B, Both},
    {94, 1, 214, 8, B, Both},   {102, 0, 990, 4, B, Both},  {106, 0, 996, 1, B, Both},
    {107, 1, 226, 13, B, Both}, {120, 0, 997, 1, B, Both},  {121, 1, 239, 8, B, Both},
    {129, 0, 1067, 4, B, Both}, {133, 0, 999, 1, B, Both},  {134, 1, 267, 13, B, Both},
    {147, 0, 1000, 1, B, Both}, {148, 1, 281, 8, B, Both},  {156, 1, 263, 4, B, Both},
    {160, 1, 2278, 4, B, Both}, {24, 1, 280, 1, B, Both},
};

constexpr Piece kKind10[] = {
    {0, 1, 2261, 1, R, Both},    {8, 1, 2265, 1, R, Both},    {16, 1, 53, 24, B, Both},
    {56, 1, 8251, 24, B, Both},  {40, 1, 10880, 1, R, Both},  {48, 1, 10884, 1, R, Both},
    {80, 0, 1001, 11, B, Both},  {91, 1, 2282, 8, B, Both},   {99, 0, 1012, 2, B, Both},
    {101, 1, 8275, 145, B, Both}, {391, 1, 9212, 4, B, Both}, {246, 1, 9216, 16, B, Both},
    {399, 1, 9232, 4, B, Both},  {262, 1, 9236, 129, B, Both}, {403, 0, 1503, 61, B, F},
};

constexpr Piece kKind11[] = {
    {0, 0, 1014, 16, B, Both}, {80, 1, 8224, 27, P, Both},  {134, 0, 1072, 10, P, F},
    {154, 0, 1082, 4, P, F},   {16, 0, 1030, 1, P, Both},   {20, 0, 1031, 1, P, Both},
    {24, 0, 1032, 2, P, Both}, {34, 0, 1034, 2, P, Both},   {40, 0, 1036, 1, P, Both},
    {46, 0, 1037, 1, P, Both}, {50, 0, 1038, 2, P, Both},   {56, 0, 1040, 2, P, Both},
    {64, 0, 1042, 2, P, Both}, {72, 0, 1044, 4, P, Both},   {30, 1, 32, 1, P, Both},
    {70, 1, 33, 1, P, Both},   {32, 1, 34, 1, P, Both},     {68, 1, 35, 1, P, Both},
    {28, 1, 36, 1, P, Both},   {22, 1, 37, 1, P, Both},     {38, 1, 38, 1, P, Both},
    {44, 1, 39, 1, P, Both},   {42, 1, 40, 1, P, Both},     {48, 1, 41, 1, P, Both},
    {54, 1, 42, 1, P, Both},   {60, 1, 43, 1, P, Both},     {62, 1, 44, 1, P, Both},
    {18, 0, 1071, 1, P, Both}, {166, 0, 1567, 29, P, F},
};

constexpr Piece kKind12[] = {{0, 1, 8420, 31, B, Both}};
constexpr Piece kKind13[] = {{0, 1, 8451, 37, B, Both}};
constexpr Piece kKind14[] = {{0, 1, 8501, 18, B, Both}, {18, 1, 8532, 601, B, Both}};
constexpr Piece kKind15[] = {{0, 1, 9133, 21, B, Both}};

constexpr Piece kKind16[] = {
    {0, 0, 1255, 26, B, F},   {27, 0, 1281, 17, B, F},  {44, 0, 1298, 15, B, F},
    {67, 0, 1596, 12, B, F},  {79, 0, 1608, 12, B, F},  {85, 0, 1689, 25, B, F},
    {113, 0, 1714, 10, B, F}, {119, 0, 1724, 12, B, F}, {59, 0, 1736, 8, B, F},
    {26, 0, 1744, 1, B, F},   {131, 0, 1746, 19, B, F}, {150, 0, 1765, 42, B, F},
    {192, 0, 1807, 3, B, F},
};

constexpr Piece kKind17[] = {{0, 1, 9365, 30, B, Both}};
constexpr Piece kKind18[] = {{0, 1, 10433, 251, B, Both}};
constexpr Piece kKind19[] = {
    {0, 1, 10684, 8, B, Both}, {8, 1, 10692, 8, B, Both}, {16, 1, 10700, 181, B, Both}};

const std::array<std::span<const Piece>, 20> kKinds = {
    kKind0,  kKind1,  kKind2,  kKind3,  kKind4,  kKind5,  kKind6,
    kKind7,  kKind8,  kKind9,  kKind10, kKind11, kKind12, kKind13,
    kKind14, kKind15, kKind16, kKind17, kKind18, kKind19,
};

// Every piece lies inside the 768-byte record and inside its 64 KB area.
constexpr bool fits(std::span<const Piece> rows) {
  for (const Piece& p : rows) {
    const int rec = p.form == Form::Bytes ? p.count : p.form == Form::Real ? 8 * p.count : 2 * p.count;
    const int area = p.form == Form::Bytes ? p.count : p.form == Form::Real ? 4 * p.count : p.count;
    if (p.record + rec > 768 || p.offset + area > 65536 || p.area > 1) return false;
  }
  return true;
}
static_assert(fits(kKind0) && fits(kKind1) && fits(kKind2) && fits(kKind3) && fits(kKind4) &&
              fits(kKind5) && fits(kKind6) && fits(kKind7) && fits(kKind8) && fits(kKind9) &&
              fits(kKind10) && fits(kKind11) && fits(kKind12) && fits(kKind13) &&
              fits(kKind14) && fits(kKind15) && fits(kKind16) && fits(kKind17) &&
              fits(kKind18) && fits(kKind19));

}  // namespace

std::span<const Piece> pieces(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return {};
  return kKinds[static_cast<size_t>(kind)];
}

int record_bytes(const Piece& p) {
  switch (p.form) {
    case Form::Real: return 8 * p.count;
    case Form::Pens: return 2 * p.count;
    default: return p.count;
  }
}

}  // namespace road::map
