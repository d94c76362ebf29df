# What the source-side checks (cmake/check_includes.cmake,
# cmake/check_subfolders.cmake) read: the sources of the components and
# the names each includes.

# The C and C++ sources of the components below ROOT (platform/, libs/,
# programs/, host/, tests/).
function(qor_component_sources root out)
  set(patterns)
  foreach(area platform libs programs host tests)
    foreach(ext h hpp cpp c)
      list(APPEND patterns ${root}/${area}/*.${ext})
    endforeach()
  endforeach()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The names FILE includes, in order, each as "q:name" (quoted) or "a:name"
# (in angle brackets).
function(qor_included_names file out)
  set(result)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND result "q:${CMAKE_MATCH_1}")
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND result "a:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A component is a folder of one of these areas below the source tree's
# root (a stand-in of an outside program one folder deeper); the layer
# check and the source checks find components by this one pattern.
set(QOR_COMPONENT_PATTERN "^(platform|libs|programs/standins|programs|host|tests)/([^/]+)")

# The component ("libs/y4appkit") of FILE below ROOT, and FILE's path
# relative to ROOT; the component is empty for a file outside the
# components.
function(qor_source_component root file out_comp out_rel)
  file(RELATIVE_PATH rel ${root} ${file})
  set(comp "")
  if(rel MATCHES "${QOR_COMPONENT_PATTERN}/")
    set(comp "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  endif()
  set(${out_comp} "${comp}" PARENT_SCOPE)
  set(${out_rel} "${rel}" PARENT_SCOPE)
endfunction()
