// The small console windows of the loader and the conversion, shared with
// the write-out command's copy to the medium: the one-row working window,
// the yes/no and retry questions and the error that waits for a key.
// Texts are zero-terminated.
#pragma once

extern "C" {

// Opens the one-row working window showing `text`; it stays open until
// CLOSE_WORKING.
void SHOW_WORKING(const char* text);
void CLOSE_WORKING();
// The text, the console's message 0 and its yes/no question: true for yes.
bool ASK_RETRY(const char* text);
// The text and the yes/no question, without the message: true for yes.
bool ASK_YES_NO(const char* text);
// The text in an error window that waits for one function key: false when
// that key is 7 or 501.
bool SHOW_ERROR_WAIT(const char* text);

}  // extern "C"
