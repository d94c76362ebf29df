// State of the dimension code of one engine: the recording of a dimension
// group while a program writes its elements, the capture levels that
// collect dimension lines while the view is drawn and draw them as chains
// at the level's end, and the search buffer of hidden texts.
#pragma once

#include <cstdint>
#include <vector>

namespace dbeng {

// The group element of a recorded dimension: int16 kind 13, int16 0, a
// 16-character text, the kind's name (length byte and 20 characters), 19
// zero bytes; the member numbers follow it as int32.
inline constexpr int kDimGroupRecord = 60;
inline constexpr int kDimGroupText = 4;
inline constexpr int kDimGroupName = 20;
// An element's length is 16-bit: the members a group element can hold.
inline constexpr int32_t kDimGroupMembersMax = (65535 - kDimGroupRecord) / 4;

struct DimRecording {
  bool on = false;
  int32_t kind = -1;
  int32_t group = -1;        // external number of the group element
  int32_t refs = 0;          // reference points held, 0..2
  double ref[2][2] = {};
  std::vector<int32_t> members;  // external numbers of the elements finished
  uint8_t rec[kDimGroupRecord] = {};
};

// One capture level: where its ids begin in the two lists, whether its
// lines came in ascending order, and the insert's layer and pen (-1 none).
struct DimLevel {
  int32_t groups = 0, lines = 0;
  bool sorted = true;
  int16_t layer = -1, pen = -1;
};

struct DimCapture {
  static constexpr int kLevels = 16;
  static constexpr int32_t kGroupsMax = 16384;
  static constexpr int32_t kLinesMax = 65536;
  int depth = 0;
  int refused = 0;  // begins refused beyond the last level, not yet ended
  DimLevel level[kLevels];
  std::vector<int32_t> groups;  // internal ids of group elements
  std::vector<int32_t> lines;   // internal ids; negated once drawn
};

// An arrow end: its kind (0 none), position (1 or 2) and size.
struct DimArrow {
  int16_t kind = 0, pos = 1;
  double size = 0;
};

// One dimension line loaded for drawing, always running in the positive
// direction (`sign` -1: its stored ends were exchanged).
struct DimSlot {
  bool in_chain = false;
  bool marked = false;
  int16_t kind = 0;  // 11 straight, 12 arc
  int16_t layer = 0, pen = 0, type = 0, count = 0;
  float segs[10] = {};
  bool hilite = false, dimmed = false;
  int sign = 1;
  DimArrow start, end;
  double p[2][2] = {};  // start and end point
  double dir = 0;       // straight: the direction value
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
  bool straight = false;  // an angle dimension whose points make no circle
};

// Ids of hidden elements collected by the redraw, ascending.
struct SchBuffer {
  static constexpr size_t kCapacity = 1000;
  bool allocated = false;
  std::vector<int32_t> ids;
};

}  // namespace dbeng
