# The layers of the suite and the check that keeps them (docs/ARCHITECTURE.md,
# "Layers"). A component is a folder under platform/, libs/, programs/,
# host/ or tests/; every target defined in it belongs to it. Its layer
# follows from its folder; QOR_LAYER_OF names the exceptions.
#
#   ground     qcore and the text helpers every layer uses
#   base       the stand-ins the drawing stack stands on (base system,
#              folders, fonts and text, window side, curves, shapes)
#   drawing    the drawing-file format, the engine, DFACCESS
#   services   converter geometry, the dialogs' file kinds, the
#              file-service client
#   standin    platform/*: the other outside components (the
#              drawing-database interface, servers, console, ...)
#   suite      the suite's general libraries (Y4APPKIT, the framework, the
#              task programs' modules, compaction, element breakdown,
#              rubber band)
#   domain     libs/*: the drafting and survey libraries, the converter
#   program    programs/*
#   host       host/*
#
# Shipped code: a target links its own component and components of lower
# layers; a library may link another library of its own layer as long as
# the components make no cycle; a program links no other program's target.
# Unit tests, benchmarks and fuzz targets (qor_test, qor_benchmark,
# qor_fuzzer) may link any library below the programs and the test support
# (tests/support), and run (add_dependencies) what lies at or below their
# own layer and the host; end-to-end tests (tests/*) use anything.
# Include folders: another component's include/ only (its tests/ folder
# too for tests, a program's folder for end-to-end tests); a library
# exposes only its own include/ to whoever links it.

set(QOR_LAYERS ground base drawing services standin suite domain program host)

# Exceptions to the layer of a component's folder, as "folder=layer".
set(QOR_LAYER_OF
  libs/qcore=ground
  libs/cnvtext=ground
  libs/drawfile=drawing
  libs/dbengine=drawing
  libs/dfaccess=drawing
  libs/bmpcodec=drawing
  platform/y4nubexd=base
  platform/y4dir_lo=base
  platform/y4strcal=base
  platform/y4newosg=base
  platform/y4excurv=base
  platform/y4shaped=base
  platform/y4cad_di=base
  platform/y4window=base
  platform/y4mfserv=base
  platform/clipboard=base
  platform/y1stqd=base
  libs/metafile=base
  libs/cnvgeom=services
  libs/dlgmask=services
  libs/flsvcli=services
  libs/sxfini=services
  libs/y4appkit=suite
  libs/framework=suite
  libs/taskwin=suite
  libs/conmods=suite
  libs/y4squeez=suite
  libs/y4prmbrk=suite
  libs/y4rubbnd=suite
  platform/y4zamenc=suite
  platform/y4sanmnc=suite
  platform/calctasks=suite
  platform/unlha32=domain
)

# Edges known and not mended yet: "target>linked target", "target>folder"
# (an include folder), "cycle>component". Each goes when it is mended;
# nothing new is added here.
set(QOR_LAYER_PENDING
)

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
  if(rel MATCHES "^(platform|libs|programs|host|tests)/([^/]+)")
    set(comp "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  endif()
  set(${out} "${comp}" PARENT_SCOPE)
endfunction()

function(_qor_layer_of comp out)
  foreach(e ${QOR_LAYER_OF})
    if(e MATCHES "^${comp}=(.*)$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(comp MATCHES "^platform/")
    set(layer standin)
  elseif(comp MATCHES "^libs/")
    set(layer domain)
  elseif(comp MATCHES "^programs/")
    set(layer program)
  elseif(comp MATCHES "^host/")
    set(layer host)
  else()
    set(layer e2e)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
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
