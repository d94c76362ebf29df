# The engine's parts from the foot up, each in a header of its own
# (cmake/check_order.cmake): the page store, the element directory, the
# journals, the extended data, the tables, the element records (the
# cursor), and the engine itself at the top. A source of a lower part
# never sees the parts above it.
set(ORDER_NAME "engine parts")
set(ORDER_ROOT src)
set(ORDER_PARTS
  "pages|EnginePages|engine_pages.h"
  "directory|EngineDirectory|engine_directory.h"
  "journal|EngineJournal|engine_journal.h"
  "exdata|EngineExdata|engine_exdata.h"
  "tables|EngineTables|engine_tables.h"
  "records|EngineRecords|engine_records.h"
  "engine|Engine|engine.h")
