// The single network lock of the layer editor on a layer-set file.
#pragma once

#include <cstdint>

extern "C" {

void GXNET_LOCK_INIT(void);
// Releases the lock held, when one is.
void GXNET_LOCK_FINISH(void);
// Locks `name` for this user (the lock held before is released); *flg false
// and the message "使用中の為呼び出せません" when another user holds it.
void GXNET_LOCK_ON(const char* name, bool* flg);
void GXNET_LOCK_OFF(const char* name, bool* flg);
// True when the file does not exist or nobody holds it; otherwise the
// message "使用中の為上書き出来ません" and false.
bool GXNET_LOCK_CHECK(const char* name);
// The message in a window of its own with a yes/no question below it.
void MSG_CONFIG_OK(const char* MSG);

}  // extern "C"
