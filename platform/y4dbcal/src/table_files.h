// Calls of the family drawing and file: original file name, size class, the current drawing link, setting updates; links between elements and entities.
#pragma once

#define Y4DBCAL_CALLS_FILES(X)
