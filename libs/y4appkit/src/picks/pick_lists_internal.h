// Internal state of the pick lists shared by the pick, the candidate
// windows and the entity-id list.
#pragma once

#include <array>
#include <cstdint>

#include "y4appkit/pick_lists.h"

namespace appkit::picks {

inline constexpr int32_t kListMax = 100;

// The pick list of the process and the entity-id list.
PRM_LST_REC& prm_list();
EID_LST_REC& eid_list();

// Entity-kind set of one kind (2016 bits; a kind outside 0..2015 gives the
// empty set), every kind, and the figure-kind set of one kind (128 bits).
std::array<uint8_t, 252> entity_kinds(int32_t jk);
std::array<uint8_t, 252> every_entity_kind();
std::array<uint8_t, 16> figure_kinds(int32_t fk);

// The buzzer of a list that is full (no window of its own).
void list_full_buzzer();

// |figure pointer|, the lowest int32 staying itself.
inline int32_t fip_key(int32_t fip) { return fip < 0 ? int32_t(0u - uint32_t(fip)) : fip; }

// The candidate to take among `count`: 0 with none, 1 with one, else the
// user's choice in the candidate window (-1 cancelled).
int32_t choose(void* edb, int32_t count);
// Candidate `index` of the pick list handed out: its figure kind, figure
// pointer, entity id and name (the entity from the figure when the
// candidate has no entity kind).
void hand_out(void* edb, int32_t index, int32_t* mode, int32_t* fip, int32_t* eid,
              uint8_t* name40);

// The title of a kind as a 4-byte text.
const char* jkind_title(int32_t jk);
const char* fkind_title(int32_t fk);

}  // namespace appkit::picks
