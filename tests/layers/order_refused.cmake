# cmake -DCASE=<table> -DWORK=<empty folder> -DSRC=<source root> -P order_refused.cmake:
# a small wrong tree for one order table written into WORK, and the order
# check run on it with that table.
file(REMOVE_RECURSE ${WORK})
if(CASE STREQUAL "cnvrtr")
  # a core source that includes the DXF reader's driver, a TUF source that
  # includes a DXF condition header
  file(WRITE ${WORK}/core/exports.cpp "#include \"core/checks.h\"\n#include \"dxfin/driver.h\"\n")
  file(WRITE ${WORK}/tuf/reader.cpp "#include \"tuf/reader.h\"\n#include \"../dxf/dxfin_cond.h\"\n")
  file(WRITE ${WORK}/assembly/drivers.cpp "#include \"dxfin/register.h\"\n")
  set(TABLE ${SRC}/libs/cnvrtr/order.cmake)
elseif(CASE STREQUAL "dbengine")
  # a page-store source that includes the top header, a directory header
  # that includes the journals' header, a tables source whose header is
  # missing, and a cursor source that includes the top header
  file(WRITE ${WORK}/pages.cpp "#include \"engine.h\"\nbool EnginePages::locate(int32_t page) {\n}\n")
  file(WRITE ${WORK}/engine_directory.h "#include \"engine_pages.h\"\n#include \"engine_journal.h\"\n")
  file(WRITE ${WORK}/layers.cpp "#include \"engine_exdata.h\"\nvoid EngineTables::lay_open() {\n}\n")
  file(WRITE ${WORK}/cursor.cpp "#include \"engine.h\"\nvoid EngineRecords::prm_rtn(uint8_t* dbcb) {\n}\n")
  set(TABLE ${SRC}/libs/dbengine/order.cmake)
elseif(CASE STREQUAL "y4appkit")
  # the arithmetic reaching up into the console, the console into the
  # entities above it, and a view source into the picks beside it
  file(WRITE ${WORK}/survey/angles.cpp "#include \"../console/console_internal.h\"\n")
  file(WRITE ${WORK}/console/window.cpp "#include \"clients/appkit_clients.h\"\n#include \"entities/entity_store.h\"\n")
  file(WRITE ${WORK}/view/view.cpp "#include \"drawing/drawing.h\"\n#include \"picks/pick_list.h\"\n")
  set(TABLE ${SRC}/libs/y4appkit/order.cmake)
endif()
set(ROOT ${WORK})
include(${SRC}/cmake/check_order.cmake)
