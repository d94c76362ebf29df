# The order of the converter's folders (cmake/check_order.cmake): core/
# (run frame, checks, work files, shared records, the driver table's type)
# at the foot; the DXF conditions dxf/ and the TUF reader and writer tuf/
# on it; the DXF reader dxfin/ and writer dxfout/ on dxf/; the assembly
# (the driver table filled from the format folders) on every one. The core
# thus names no driver, and no two folders include each other.
set(ORDER_NAME "converter folders")
set(ORDER_ROOT .)
set(ORDER_FOLDERS
  "core"
  "dxf|core"
  "tuf|core"
  "dxfin|dxf"
  "dxfout|dxf"
  "assembly|tuf dxfin dxfout")
