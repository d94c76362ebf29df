# The order of Y4APPKIT's subfolders of src/ (cmake/check_order.cmake),
# from the foot up: the arithmetic and the clients of the servers at the
# foot, the console on them, the entities, tables and views on the
# console, the survey services (traverse, point service, points) and the
# sheets at the top.
set(ORDER_NAME "Y4APPKIT subfolders")
set(ORDER_ROOT src)
set(ORDER_FOLDERS
  "survey"
  "clients"
  "code_list"
  "conditions"
  "runtime|clients"
  "drawing|clients"
  "view|drawing"
  "console|clients survey"
  "entities|console"
  "tables|console"
  "entity_input|entities"
  "figures|entities"
  "lookups|entities"
  "picks|console view"
  "traverse|entities tables"
  "point_service|traverse"
  "sheets|entities"
  "points|point_service sheets")
