# The layers of the suite and the check that keeps them (docs/ARCHITECTURE.md,
# "Layers"). A component is a folder under platform/, libs/, programs/,
# programs/standins/, host/ or tests/; every target defined in it belongs to it. The first line
# of its CMakeLists.txt names its layer: qor_layer(<layer>), and for a
# library of the domain layer qor_layer(domain GROUP <group> ROW <row>).
#
#   ground     qcore and the text helpers every layer uses
#   base       the stand-ins the drawing stack stands on (base system,
#              folders, fonts and text, window side, curves, shapes)
#   drawing    the drawing-file format, the engine, DFACCESS
#   services   converter geometry, the dialogs' file kinds, the
#              file-service client
#   standin    the other outside components of platform/ (the
#              drawing-database interface, servers, console, ...)
#   suite      the suite's general libraries (Y4APPKIT, the framework, the
#              task programs' modules, compaction, element breakdown,
#              rubber band)
#   domain     the libraries of libs/ the programs are made of, in groups:
#              common at the foot and the five others side by side over
#              it, each with rows from 1 at its foot (the rows of each
#              group: the layer table of docs/ARCHITECTURE.md):
#                common     shared tools: the folder browser, the program
#                           runner, the host's task window
#                survey     survey and cadastral calculation, registers,
#                           field books, lists and exchange
#                road       the road programs' common modules and books
#                drafting   drafting and exchange: the converter, the
#                           edit commands, the drawing loader, SXF
#                sheets     sheets and print: sheet graphics, the form
#                           editor, the print database
#                installer  installer and media: archives, the installer,
#                           the form-template utility, extraction data
#   program    programs/*, and the stand-ins of outside programs in
#              programs/standins/*
#   host       host/*
#   e2e        tests/*: the end-to-end tests and the test support
#
# Shipped code: a target links its own component and components of lower
# layers; a library may link another library of its own layer as long as
# the components make no cycle, and in the domain layer only a library of
# a lower row of its own group or of the group common (links and include
# folders alike; common uses its own lower rows only); a program links no
# other program's target.
# Unit tests, benchmarks and fuzz targets (qor_test, qor_benchmark,
# qor_fuzzer) may link any library below the programs and the test support
# (tests/support), and run (add_dependencies) what lies at or below their
# own layer and the host; end-to-end tests (tests/*) use anything.
# Include folders: another component's include/ only (its tests/ folder
# too for tests, a program's folder for end-to-end tests); a library
# exposes only its own include/ to whoever links it.

set(QOR_LAYERS ground base drawing services standin suite domain program host)

# The groups of the domain layer: common at the foot, the others beside one
# another over it.
set(QOR_DOMAIN_GROUPS common survey road drafting sheets installer)

# qor_layer(<layer> [GROUP <group> ROW <row>]): the first line of a
# component's CMakeLists.txt, naming the component's layer (one of
# QOR_LAYERS, or e2e for the end-to-end tests and their support in tests/).
# A library of the domain layer names its group and its row in the group
# (1 at the foot).
function(qor_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "GROUP;ROW" "")
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  _qor_component_of(${CMAKE_CURRENT_SOURCE_DIR} comp)
  set(why "")
  if(NOT comp STREQUAL rel)
    set(why "only a component's own CMakeLists.txt names its layer")
  elseif(arg_UNPARSED_ARGUMENTS)
    set(why "unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  elseif(NOT layer IN_LIST QOR_LAYERS AND NOT layer STREQUAL "e2e")
    set(why "no such layer")
  elseif(layer STREQUAL "domain")
    list(JOIN QOR_DOMAIN_GROUPS ", " groups)
    if(NOT arg_GROUP IN_LIST QOR_DOMAIN_GROUPS OR NOT arg_ROW MATCHES "^[1-9][0-9]*$")
      set(why "a library of the domain layer names its GROUP (${groups}) and its ROW (1, 2, ...)")
    endif()
  elseif(DEFINED arg_GROUP OR DEFINED arg_ROW)
    set(why "only the domain layer has groups and rows")
  endif()
  if(why)
    message(${QOR_LAYER_SEVERITY} "Layer check (docs/ARCHITECTURE.md, \"Layers\"):\n  qor_layer(${layer}) in ${rel}: ${why}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${comp}" key)
  set_property(GLOBAL PROPERTY QOR_LAYER_OF_${key} ${layer} ${arg_GROUP} ${arg_ROW})
endfunction()

# Edges known and not mended yet: "target>linked target", "target>folder"
# (an include folder), "cycle>component". Each goes when it is mended;
# nothing new is added here.
set(QOR_LAYER_PENDING
)

include(${CMAKE_CURRENT_LIST_DIR}/SourceIncludes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LayerHoles.cmake)

function(_qor_layer_index layer out)
  list(FIND QOR_LAYERS ${layer} i)
  set(${out} ${i} PARENT_SCOPE)
endfunction()

# The component folder ("libs/y4appkit") of a path inside the source tree,
# empty outside it.
function(_qor_component_of path out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
  set(comp "")
  if(rel MATCHES "${QOR_COMPONENT_PATTERN}")
    set(comp "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  endif()
  set(${out} "${comp}" PARENT_SCOPE)
endfunction()

# The layer a component names (empty when it names none).
function(_qor_layer_of comp out)
  string(MAKE_C_IDENTIFIER "${comp}" key)
  get_property(place GLOBAL PROPERTY QOR_LAYER_OF_${key})
  set(layer "")
  if(place)
    list(GET place 0 layer)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Why a library of the domain layer may not use another component (empty
# when it may): only its own group's lower rows and the group common.
function(_qor_group_check comp ucomp out)
  string(MAKE_C_IDENTIFIER "${comp}" key)
  string(MAKE_C_IDENTIFIER "${ucomp}" ukey)
  get_property(place GLOBAL PROPERTY QOR_LAYER_OF_${key})
  get_property(uplace GLOBAL PROPERTY QOR_LAYER_OF_${ukey})
  set(why "")
  list(LENGTH place n)
  list(LENGTH uplace un)
  if(n EQUAL 3 AND un EQUAL 3)
    list(GET place 1 group)
    list(GET place 2 row)
    list(GET uplace 1 ugroup)
    list(GET uplace 2 urow)
    if(NOT ugroup STREQUAL group AND NOT ugroup STREQUAL "common")
      set(why "another group than its own or common (${group} -> ${ugroup})")
    elseif(ugroup STREQUAL group AND NOT urow LESS row)
      set(why "not on a lower row of its group (${group}: row ${row} -> row ${urow})")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

function(_qor_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _qor_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The plain target names among link items (generator expressions such as
# $<LINK_ONLY:x> unwrapped; items that are no target of the tree dropped).
function(_qor_linked_targets items out)
  set(result)
  foreach(item ${items})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item MATCHES "^\\$<" OR item MATCHES "::")
      continue()
    endif()
    if(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        list(APPEND result ${item})
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# qor_check_layers(): run once after every component is added. Fails the
# configuration on an upward or forbidden edge, a cycle of components or an
# include folder taken from another component's private folders.
function(qor_check_layers)
  _qor_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(errors)
  set(graph_nodes)
  # Every component names its layer.
  get_property(subdirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _qor_component_of(${sub} comp)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${sub})
    if(comp STREQUAL rel)
      _qor_layer_of(${comp} layer)
      if(NOT layer)
        list(APPEND errors "${comp}: its CMakeLists.txt names no layer (qor_layer)")
      endif()
    endif()
  endforeach()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    _qor_component_of(${dir} comp)
    if(NOT comp)
      continue()
    endif()
    _qor_layer_of(${comp} layer)
    if(NOT layer)
      continue()
    endif()
    get_target_property(kind ${t} QOR_KIND)
    set(is_test OFF)
    if(kind MATCHES "^(test|benchmark|fuzzer)$" OR layer STREQUAL "e2e")
      set(is_test ON)
    endif()
    _qor_layer_index(${layer} own)
    _qor_layer_index(program programs)

    set(items)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND items ${l})
      endif()
    endif()
    get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
    if(l)
      list(APPEND items ${l})
    endif()
    _qor_linked_targets("${items}" linked)
    set(deps)
    if(is_test)
      get_target_property(d ${t} MANUALLY_ADDED_DEPENDENCIES)
      if(d)
        list(APPEND deps ${d})
      endif()
    endif()
    list(REMOVE_DUPLICATES linked)
    _qor_note_target_links(${t} "${comp}" "${linked}")
    _qor_check_sources(${t} "${comp}" ${is_test} errors)

    foreach(u ${linked} ${deps})
      if(NOT TARGET ${u})
        continue()
      endif()
      get_target_property(ukind ${u} QOR_KIND)
      if(ukind STREQUAL "support")
        continue()
      endif()
      get_target_property(udir ${u} SOURCE_DIR)
      _qor_component_of(${udir} ucomp)
      if(NOT ucomp OR ucomp STREQUAL comp)
        continue()
      endif()
      if("${t}>${u}" IN_LIST QOR_LAYER_PENDING)
        continue()
      endif()
      _qor_layer_of(${ucomp} ulayer)
      if(NOT ulayer)
        continue()
      endif()
      _qor_layer_index(${ulayer} under)
      set(why "")
      if(u IN_LIST deps AND NOT u IN_LIST linked)
        set(what runs)
      else()
        set(what links)
      endif()
      if(layer STREQUAL "e2e")
        # End-to-end tests use anything.
      elseif(ulayer STREQUAL "e2e")
        if(NOT (is_test AND ucomp STREQUAL "tests/support"))
          set(why "test support outside a test")
        endif()
      elseif(is_test AND ulayer STREQUAL "host")
        # Tests run the host.
      elseif(is_test AND what STREQUAL "links" AND under LESS programs)
        # A test links the libraries it needs (fixtures, real servers).
      elseif(under GREATER own)
        set(why "upward (${layer} -> ${ulayer})")
      elseif(what STREQUAL "links" AND ulayer STREQUAL "program")
        set(why "another program's target")
      elseif(NOT is_test AND under EQUAL own)
        _qor_group_check(${comp} ${ucomp} why)
        list(APPEND graph_nodes ${comp})
        string(MAKE_C_IDENTIFIER "${comp}" key)
        set_property(GLOBAL APPEND PROPERTY QOR_LAYER_EDGES_${key} ${ucomp})
      endif()
      if(why)
        list(APPEND errors "${t} (${comp}) ${what} ${u} (${ucomp}): ${why}")
      endif()
    endforeach()

    # Include folders: a folder of another component only through its
    # include/ (tests/support for tests).
    set(incs)
    foreach(p INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      if(p STREQUAL "INCLUDE_DIRECTORIES" AND type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(l ${t} ${p})
      if(l)
        list(APPEND incs ${l})
      endif()
    endforeach()
    get_target_property(exposed ${t} INTERFACE_INCLUDE_DIRECTORIES)
    _qor_include_folders("${incs}" incs)
    _qor_include_folders("${exposed}" exposed)
    foreach(inc ${incs})
      if(inc MATCHES "^\\$<" OR NOT IS_ABSOLUTE "${inc}")
        continue()
      endif()
      get_filename_component(inc "${inc}" ABSOLUTE)
      _qor_component_of(${inc} icomp)
      if(NOT icomp)
        continue()
      endif()
      file(RELATIVE_PATH irel ${CMAKE_SOURCE_DIR}/${icomp} ${inc})
      if(irel STREQUAL "")
        set(irel ".")
      endif()
      if("${t}>${icomp}/${irel}" IN_LIST QOR_LAYER_PENDING)
        continue()
      endif()
      if(irel MATCHES "(^|/)include(/|$)")
        if(NOT is_test AND NOT icomp STREQUAL comp)
          _qor_group_check(${comp} ${icomp} why)
          if(why)
            list(APPEND errors "${t} (${comp}) includes ${icomp}/${irel}: ${why}")
          endif()
        endif()
        _qor_check_include_layer(${t} "${comp}" ${layer} ${is_test} ${icomp} ${irel} errors)
        continue()
      endif()
      if(icomp STREQUAL comp)
        # Its own folders, kept to itself (a test's helpers excepted).
        if(NOT is_test AND own LESS programs AND exposed AND inc IN_LIST exposed)
          list(APPEND errors "${t} (${comp}) exposes its private folder ${icomp}/${irel}")
        endif()
        continue()
      endif()
      if(is_test AND (icomp STREQUAL "tests/support" OR irel STREQUAL "tests" OR irel MATCHES "^tests/"))
        continue()
      endif()
      if(layer STREQUAL "e2e" AND icomp MATCHES "^programs/" AND NOT irel MATCHES "^(src|core)(/|$)")
        continue()
      endif()
      list(APPEND errors "${t} (${comp}) includes ${icomp}/${irel}: a private folder")
    endforeach()
  endforeach()

  # Cycles among components of one layer.
  list(REMOVE_DUPLICATES graph_nodes)
  foreach(start ${graph_nodes})
    set(seen)
    string(MAKE_C_IDENTIFIER "${start}" key)
    get_property(frontier GLOBAL PROPERTY QOR_LAYER_EDGES_${key})
    while(frontier)
      list(POP_FRONT frontier n)
      if(n STREQUAL start)
        if("cycle>${start}" IN_LIST QOR_LAYER_PENDING)
          break()
        endif()
        list(APPEND errors "${start} is in a cycle of components")
        break()
      endif()
      if(n IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${n})
      string(MAKE_C_IDENTIFIER "${n}" nkey)
      get_property(next GLOBAL PROPERTY QOR_LAYER_EDGES_${nkey})
      list(APPEND frontier ${next})
    endwhile()
  endforeach()

  _qor_check_target_cycles(errors)

  if(errors)
    list(REMOVE_DUPLICATES errors)
    list(JOIN errors "\n  " text)
    message(${QOR_LAYER_SEVERITY} "Layer check (docs/ARCHITECTURE.md, \"Layers\"):\n  ${text}")
  endif()
endfunction()

if(NOT DEFINED QOR_LAYER_SEVERITY)
  set(QOR_LAYER_SEVERITY FATAL_ERROR)
endif()
