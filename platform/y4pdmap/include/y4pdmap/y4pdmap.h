// Y4PDMAP: printing of text files. Its one call is the paper register's
// (Y4TQDAP) own export, which it hands on unchanged.
#pragma once

#include "y4tqdap/y4tqdap.h"
