// The message board: the slots of system memory (figure number, angle,
// length, application message area) and the point names and cut-in
// answers carried in the application message.
#include "y4appkit/message_board.h"

#include <cstring>

#include "qcore/record.h"
#include "y4appkit/entities.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Exchanges single values and a 256-byte message through system memory slots, each image being a
// flag byte followed by the value. The GETM_ routines and their kin go through take, which copies
// a value only when bit 0 of the flag is set; MSG_AP writes the message slot. A message holds its
// kind in byte 0, data from byte 1 and the mark 'I' or 'X' in byte 255. The PUT_ name routines
// take the waiting message first to carry its mark over, and the REP_ routines take it to answer.
constexpr int32_t kAngleSlot = 0xFC00;
constexpr int32_t kLengthSlot = 0xFC10;
constexpr int32_t kFigureSlot = 0xFCD0;
constexpr int32_t kMessageSlot = 0xFCE0;
constexpr int kMessageSize = 256;
constexpr int kNameSize = 41;  // ENAME: length byte and 40 characters
constexpr int kMark = kMessageSize - 1;
constexpr int32_t kPointEntityKind = 201;

// Takes a slot of `N` value bytes; the value is copied out only when bit 0
// of the flag is set.
template <int N>
void take(int32_t slot, void* value, uint8_t* flag) {
  uint8_t image[1 + N] = {};
  // A failed take counts as an empty slot: the flag becomes 0 and the caller's value keeps its old
  // content.
  if (nubex::sysmem_take(slot, image, sizeof image) != 0) image[0] = 0;
  *flag = image[0];
  if (image[0] & 1) std::memcpy(value, image + 1, N);
}

// Exactly 41 bytes are copied from every name, whatever its length byte says, so each buffer must
// be that large. Three names fill bytes 1 to 123; up to six would stay clear of the mark.
void post_message(uint8_t kind, const uint8_t* const* names, int count, bool allowed) {
  uint8_t m[kMessageSize] = {};
  m[0] = kind;
  for (int i = 0; i < count; ++i) std::memcpy(m + 1 + i * kNameSize, names[i], kNameSize);
  m[kMark] = allowed ? 'I' : 'X';
  MSG_AP(m);
}

// Takes the waiting message; the mark a new post keeps: "X" only after a
// refusal.
bool take_allowance() {
  uint8_t m[kMessageSize];
  // The mark is looked at only when a message was there, as the buffer is otherwise unset. No
  // message, or a mark other than 'X', counts as allowed.
  return !GET_MESSAGE_APAREA(m) || m[kMark] != 'X';
}

}  // namespace

extern "C" {

void GETM_EID(int32_t* id, uint8_t* flag) {
  uint8_t v[4];
  take<4>(kFigureSlot, v, flag);
  if (*flag & 1) *id = qor::ld_i32(v);
}

void GETM_ANG(double* angle, uint8_t* flag) { take<8>(kAngleSlot, angle, flag); }

void GET_MESSAGE_LENGTH(double* length, uint8_t* flag) { take<8>(kLengthSlot, length, flag); }

void GETM_AP(uint8_t* area, uint8_t* flag) { take<kMessageSize>(kMessageSlot, area, flag); }

void MSG_AP(const uint8_t* area) {
  uint8_t image[1 + kMessageSize];
  image[0] = 1;
  std::memcpy(image + 1, area, kMessageSize);
  SYS_MEM_PUT(kMessageSlot, image, sizeof image);
}

void PUT_MESSAGE_APAREA(const uint8_t* message) { MSG_AP(message); }

bool GET_MESSAGE_APAREA(uint8_t* message) {
  uint8_t flag = 0;
  GETM_AP(message, &flag);
  return flag & 1;
}

// Clearing is a take whose result is thrown away.
void CLR_MESSAGE_APAREA(void) {
  uint8_t m[kMessageSize];
  GET_MESSAGE_APAREA(m);
}

// An empty name returns before the take, so a waiting message stays where it is.
void PUT_MBD_ZPNT_NAME(const uint8_t* name) {
  if (name[0] == 0) return;
  const bool allowed = take_allowance();
  post_message(1, &name, 1, allowed);
}

void PUT_MBD_TPNT_NAME(const uint8_t* name1, const uint8_t* name2, const uint8_t* name3) {
  const uint8_t* names[] = {name1, name2, name3};
  // The old mark must be read before the post, which writes the same slot.
  const bool allowed = take_allowance();
  post_message(2, names, 3, allowed);
}

// The message is taken before its kind is tested and is not posted again when the kind is not 1.
bool REP_MBD_ZPNT_NAME(uint8_t* name) {
  uint8_t m[kMessageSize];
  if (!GET_MESSAGE_APAREA(m) || m[0] != 1) return false;
  std::memcpy(name, m + 1, kNameSize);
  return true;
}

bool REP_MBD_TPNT_NAME(uint8_t* name1, uint8_t* name2, uint8_t* name3) {
  uint8_t m[kMessageSize];
  if (!GET_MESSAGE_APAREA(m) || m[0] != 2) return false;
  std::memcpy(name1, m + 1, kNameSize);
  std::memcpy(name2, m + 1 + kNameSize, kNameSize);
  std::memcpy(name3, m + 1 + 2 * kNameSize, kNameSize);
  return true;
}

bool GET_MBD_ZPNT_NAME(uint8_t*) { return false; }

bool GET_MBD_TPNT_NAME(uint8_t*, uint8_t*, uint8_t*) { return false; }

// Stricter than take_allowance: a mark of 0 gives false here, yet lets the next name post be
// marked 'I'.
bool CUTIN_PROTCT(const uint8_t* message) { return message[kMark] == 'I'; }

// Kind 3 carries the answer in byte 1, here 0 for no. The 'X' also passes on to a name posted
// while this message waits.
void PUT_MBD_YCUT_NASI(void) {
  uint8_t m[kMessageSize] = {};
  m[0] = 3;
  m[1] = 0;
  m[kMark] = 'X';
  MSG_AP(m);
}

bool REP_MBD_CUT_ARI(void) {
  uint8_t m[kMessageSize];
  if (!GET_MESSAGE_APAREA(m)) return true;
  // An explicit answer goes before the mark; with no message at all the answer is yes.
  if (m[0] == 3) return m[1] != 0;
  return CUTIN_PROTCT(m);
}

// True means that a figure number was waiting; without one, none of the outputs is touched.
bool GET_MBD_EID(void* edb, int32_t* entity, int32_t* figure, uint8_t* name) {
  uint8_t flag = 0;
  int32_t fip = 0;
  GETM_EID(&fip, &flag);
  if (!(flag & 1)) return false;
  *figure = fip;
  int32_t oprc = -1;
  RDA_INF_FM_FIP(edb, 1, fip, kPointEntityKind, entity, name, &oprc);
  return true;
}

}  // extern "C"
