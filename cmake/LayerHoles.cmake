# The parts of the layer check (cmake/Layers.cmake) that look past a
# target's links: the include folders it is given in any form, the source
# files it compiles and the links among the targets of one component.
# qor_check_layers() calls these for every target it checks.

include(${CMAKE_CURRENT_LIST_DIR}/CyclePath.cmake)

# The include folders among INCLUDE_DIRECTORIES-like items, generator
# expressions resolved as far as the configuration can: another target's
# include folders ($<TARGET_PROPERTY:t,...INCLUDE_DIRECTORIES>) are taken
# from that target, and every absolute path inside an expression counts,
# whatever condition guards it (some configuration may add it).
function(_qor_include_folders items out)
  set(result)
  set(pending ${items})
  set(expanded)
  while(pending)
    list(POP_FRONT pending item)
    if(NOT item MATCHES "\\$<")
      if(IS_ABSOLUTE "${item}")
        list(APPEND result "${item}")
      endif()
      continue()
    endif()
    while(item MATCHES "\\$<TARGET_PROPERTY:([^,>]+),((INTERFACE_)?INCLUDE_DIRECTORIES)>")
      set(whole "${CMAKE_MATCH_0}")
      set(other "${CMAKE_MATCH_1}")
      set(prop "${CMAKE_MATCH_2}")
      string(REPLACE "${whole}" "" item "${item}")
      if(TARGET ${other} AND NOT "${other}:${prop}" IN_LIST expanded)
        list(APPEND expanded "${other}:${prop}")
        get_target_property(more ${other} ${prop})
        if(more)
          list(APPEND pending ${more})
        endif()
      endif()
    endwhile()
    # What is left: the words of the expression; the absolute paths among
    # them are folders.
    string(REGEX REPLACE "[$<>:,;]" "|" words "${item}")
    string(REPLACE "|" ";" words "${words}")
    foreach(w ${words})
      if(w MATCHES "^/")
        list(APPEND result "${w}")
      endif()
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The include/ folder ICOMP/IREL given to target T of component COMP
# (layer LAYER): only of a component at or below its own layer, and never
# of another program. A test may take the include/ folder of any library
# below the programs (as it may link it); end-to-end tests take anything.
function(_qor_check_include_layer t comp layer is_test icomp irel out_errors)
  if(icomp STREQUAL comp OR layer STREQUAL "e2e")
    return()
  endif()
  _qor_layer_of(${icomp} ilayer)
  _qor_layer_index(${layer} own)
  _qor_layer_index(${ilayer} under)
  _qor_layer_index(program programs)
  set(why "")
  if(ilayer STREQUAL "e2e")
    if(NOT is_test)
      set(why "test support outside a test")
    endif()
  elseif(is_test AND (under LESS programs OR ilayer STREQUAL "host"))
    # A test includes what it may link.
  elseif(under GREATER own)
    set(why "upward (${layer} -> ${ilayer})")
  elseif(ilayer STREQUAL "program")
    set(why "another program's folder")
  endif()
  if(why)
    set(${out_errors} ${${out_errors}} "${t} (${comp}) includes ${icomp}/${irel}: ${why}" PARENT_SCOPE)
  endif()
endfunction()

# The source files of target T of component COMP lie in COMP. A test (or an
# end-to-end test) may compile another component's test helpers (its
# tests/ folder), as it may include them; a fuzz target compiles the
# sources it fuzzes itself (qor_fuzzer). Generated files lie outside the
# components.
function(_qor_check_sources t comp is_test out_errors)
  get_target_property(kind ${t} QOR_KIND)
  if(kind STREQUAL "fuzzer")
    return()
  endif()
  get_target_property(sources ${t} SOURCES)
  if(NOT sources)
    return()
  endif()
  get_target_property(dir ${t} SOURCE_DIR)
  set(found)
  foreach(s ${sources})
    if(s MATCHES "\\$<")
      continue()
    endif()
    get_source_file_property(generated "${s}" TARGET_DIRECTORY ${t} GENERATED)
    if(generated)
      continue()
    endif()
    get_filename_component(path "${s}" ABSOLUTE BASE_DIR "${dir}")
    _qor_component_of("${path}" scomp)
    if(NOT scomp OR scomp STREQUAL comp)
      continue()
    endif()
    file(RELATIVE_PATH srel ${CMAKE_SOURCE_DIR}/${scomp} "${path}")
    if(is_test AND srel MATCHES "^tests/")
      continue()
    endif()
    list(APPEND found "${t} (${comp}) compiles ${scomp}/${srel}: a source of another component")
  endforeach()
  set(${out_errors} ${${out_errors}} ${found} PARENT_SCOPE)
endfunction()

# Records that target T of component COMP links LINKED; the links inside
# one component are checked for cycles by _qor_check_target_cycles.
function(_qor_note_target_links t comp linked)
  set(own)
  foreach(u ${linked})
    get_target_property(udir ${u} SOURCE_DIR)
    _qor_component_of(${udir} ucomp)
    if(ucomp STREQUAL comp AND NOT u STREQUAL t)
      list(APPEND own ${u})
    endif()
  endforeach()
  if(own)
    string(MAKE_C_IDENTIFIER "${t}" key)
    set_property(GLOBAL APPEND PROPERTY QOR_LAYER_TARGET_NODES ${t})
    set_property(GLOBAL PROPERTY QOR_LAYER_TARGET_EDGES_${key} ${own})
  endif()
endfunction()

# The targets of one component link one another one way only: each target
# in a cycle of links inside its component is an error, with the cycle.
function(_qor_check_target_cycles out_errors)
  get_property(nodes GLOBAL PROPERTY QOR_LAYER_TARGET_NODES)
  set(found)
  foreach(t ${nodes})
    qor_cycle_path(QOR_LAYER_TARGET_EDGES ${t} cycle)
    if(cycle)
      get_target_property(dir ${t} SOURCE_DIR)
      _qor_component_of(${dir} comp)
      list(APPEND found "${t} (${comp}) is in a cycle of targets of its component: ${cycle}")
    endif()
  endforeach()
  set(${out_errors} ${${out_errors}} ${found} PARENT_SCOPE)
endfunction()
