// The clipboard (our stand-in), shared by every program of the suite that
// uses one: one clipboard per workspace, kept in run/clipboard/ and
// replaced whole on every change under a lock of its folder, so that two
// processes see one clipboard.
//
// Formats are numbers: the standard ones (CF_TEXT 1, CF_ENHMETAFILE 14)
// and registered names (from 0xC000, names compared without regard to
// ASCII case). A process opens the clipboard, reads or changes it and
// closes it; while it is open no other process can open it (an open
// waits for the other's close). Empty makes the opener the owner; every
// change raises the sequence number.
#pragma once

#include <cstdint>

extern "C" {

inline constexpr uint32_t QOR_CF_TEXT = 1;
inline constexpr uint32_t QOR_CF_ENHMETAFILE = 14;

// Opens the clipboard for `owner` (a window handle or 0). 1 when open
// (also when this process has it open already), 0 when it cannot be.
int32_t qor_clip_open(int32_t owner);
// Closes it, writing the changes back whole. 1, or 0 when it was not open
// or the write failed (the clipboard then stays as it was).
int32_t qor_clip_close();
// Empties it (open only); the opener becomes the owner. 1 or 0.
int32_t qor_clip_empty();
// Puts `size` bytes as `format` (open only), replacing what that format
// held. 1 or 0.
int32_t qor_clip_set(uint32_t format, const void* data, uint64_t size);
// The size of `format` (open only), its first `cap` bytes copied to
// `buf`; -1 when the clipboard does not hold it.
int64_t qor_clip_get(uint32_t format, void* buf, uint64_t cap);
// The format after `after` in the order they were put (0: the first);
// 0 after the last (open only).
uint32_t qor_clip_enum(uint32_t after);
// 1 when the clipboard holds `format` (open or not).
int32_t qor_clip_available(uint32_t format);
// The number of a registered format name (made on first use); 0 for an
// empty name.
uint32_t qor_clip_register(const char* name);
// The name of a registered format into `buf` (zero-terminated, cut to
// `cap`); its length, 0 for no such format.
int32_t qor_clip_format_name(uint32_t format, char* buf, int32_t cap);
// The owner set by the last empty, and the sequence number.
int32_t qor_clip_owner();
uint32_t qor_clip_sequence();

}  // extern "C"
