# The layers, as a table: each library of ours and the libraries of ours it may link.
# A library may only name libraries declared above it, so the table has no cycle.
# docs/architecture.md describes the layers in words; keep the two in step.
#
# A Qt library `<name>_ui` without a row of its own may link <name>, whatever <name> may
# link, the `_ui` libraries of those, and platform_qt.

function(quill_layer name)
  cmake_parse_arguments(ARG "" "" "MAY_LINK" ${ARGN})
  get_property(declared GLOBAL PROPERTY QUILL_LAYER_NAMES)
  foreach(dep IN LISTS ARG_MAY_LINK)
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "Layer table: '${name}' names '${dep}', which is not declared above it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUILL_LAYER_NAMES ${name})
  set_property(GLOBAL PROPERTY QUILL_MAY_LINK_${name} ${ARG_MAY_LINK})
endfunction()

# Core libraries (standard library only).
quill_layer(platform)
quill_layer(netmath   MAY_LINK platform)
quill_layer(units     MAY_LINK platform)
quill_layer(draw      MAY_LINK platform)
quill_layer(depgraph  MAY_LINK platform)
quill_layer(datafile  MAY_LINK platform netmath units depgraph)
quill_layer(measure   MAY_LINK platform netmath units depgraph datafile)
quill_layer(project   MAY_LINK platform netmath units depgraph datafile)
quill_layer(graph     MAY_LINK platform netmath units draw depgraph datafile measure)
quill_layer(render    MAY_LINK platform netmath units draw depgraph datafile measure graph)
quill_layer(formatdlg MAY_LINK platform netmath units draw depgraph datafile measure graph)
quill_layer(testing   MAY_LINK platform netmath units draw depgraph datafile measure project graph)
quill_layer(app       MAY_LINK platform netmath units draw depgraph datafile measure project graph
                               render formatdlg testing)
# Qt libraries.
quill_layer(platform_qt MAY_LINK platform)

# Sets ${out} to TRUE when ${name} is a library of the table (or the `_ui` of one).
function(_quill_is_layer name out)
  get_property(declared GLOBAL PROPERTY QUILL_LAYER_NAMES)
  set(result FALSE)
  if(name IN_LIST declared)
    set(result TRUE)
  elseif(name MATCHES "^(.+)_ui$" AND CMAKE_MATCH_1 IN_LIST declared)
    set(result TRUE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Sets ${out} to the libraries of ours that ${name} may link.
function(_quill_may_link name out)
  get_property(declared GLOBAL PROPERTY QUILL_LAYER_NAMES)
  if(name IN_LIST declared)
    get_property(allowed GLOBAL PROPERTY QUILL_MAY_LINK_${name})
  elseif(name MATCHES "^(.+)_ui$" AND CMAKE_MATCH_1 IN_LIST declared)
    set(base ${CMAKE_MATCH_1})
    get_property(below GLOBAL PROPERTY QUILL_MAY_LINK_${base})
    set(allowed ${base} ${below} platform_qt)
    foreach(lib IN LISTS below)
      list(APPEND allowed ${lib}_ui)
    endforeach()
  else()
    message(FATAL_ERROR "Library '${name}' has no row in the layer table (cmake/QuillLayers.cmake)")
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Fails the configure step when ${name} links a library of ours that its row does not allow,
# or, being a core library, links Qt or a Qt library of ours.
function(quill_check_links name is_qt)
  _quill_may_link(${name} allowed)
  foreach(dep IN LISTS ARGN)
    # target_link_libraries(PRIVATE) on a static library records $<LINK_ONLY:dep>.
    if(dep MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(dep ${CMAKE_MATCH_1})
    endif()
    if(NOT is_qt AND dep MATCHES "^Qt6::|_ui$|_qt$|^Qt")
      message(FATAL_ERROR "Core library '${name}' may not depend on '${dep}'")
    endif()
    _quill_is_layer(${dep} ours)
    if(ours AND NOT dep IN_LIST allowed)
      list(JOIN allowed ", " allowed_text)
      message(FATAL_ERROR "Library '${name}' may not link '${dep}': its layer allows only "
        "${allowed_text} (cmake/QuillLayers.cmake)")
    endif()
  endforeach()
endfunction()

# Run once the whole tree is configured, so links added after quill_library (by a test's or a
# benchmark's CMake file, for example) are checked too.
function(_quill_check_all_links)
  get_property(libraries GLOBAL PROPERTY QUILL_LIBRARIES)
  foreach(lib IN LISTS libraries)
    get_target_property(is_qt ${lib} QUILL_QT)
    get_target_property(links ${lib} LINK_LIBRARIES)
    get_target_property(interface_links ${lib} INTERFACE_LINK_LIBRARIES)
    set(all)
    foreach(list_name links interface_links)
      if(${list_name})
        list(APPEND all ${${list_name}})
      endif()
    endforeach()
    quill_check_links(${lib} ${is_qt} ${all})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _quill_check_all_links)
