// Y4WINDOW, the group window: a recording stand-in. The progress text
// shown in the group window while a long step runs (reading, converting,
// writing a raster) goes as one line to the session's log
// `run/y4window.log`:
//
//   WGRPMSGWRITE "<text as UTF-8>"
//
// An empty text clears the message (`WGRPMSGWRITE ""`).
#pragma once

#include <cstdint>

extern "C" {

// `text`: length-prefixed code page 932 text (null: cleared).
void WGRPMSGWRITE(const uint8_t* text);

}  // extern "C"

namespace y4window {
inline constexpr const char* kLogName = "y4window.log";
}  // namespace y4window
