// The converter's result codes (public: a host shows them to a person).
#pragma once

#include "cnvrtr/result_codes.h"
