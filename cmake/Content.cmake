# The content pipeline: build/content is assembled next to the executable from the committed
# content folder and from what the build generates out of its sources.
#
#   content/<rel>                 -> build/content/<rel>             copied (scenes, prefabs,
#                                                                     resources, settings.json)
#   content/art/<rel>.svg         -> build/content/resources/<rel>.png   rsvg-convert, at the
#                                                                     SVG's own width/height
#   content/sound/<rel>.sox       -> build/content/resources/<rel>.wav   sox -n <out> <recipe>
#   content/sound/<rel>.espeak    -> build/content/resources/<rel>.wav   espeak-ng, then sox
#
# Every output is one custom command that depends on its own source (and on the script that
# makes it), so a build redoes only what changed and Ninja runs them in parallel. Paths may be
# UTF-8 ("Chapter3/Sound/Сonnect3Item"). Nothing generated goes into the source tree, and a
# file the pipeline no longer makes is removed from the build's folder.
# A missing tool stops the configuration with the Debian package to install.
set(CELLBREAK_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
get_filename_component(CELLBREAK_CONTENT_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../tools/content ABSOLUTE)

# Finds program into var, or stops with the Debian package that provides it.
function(cellbreak_content_tool var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "The content pipeline needs '${program}': install the Debian package ${package} "
      "(tools/install-deps.sh installs everything the build needs)")
  endif()
endfunction()

# cellbreak_content(TARGET name SOURCE dir DESTINATION dir [DEPENDS targets...])
# Adds the target `name` (part of ALL) that assembles DESTINATION from SOURCE as above.
function(cellbreak_content)
  cmake_parse_arguments(ARG "" "TARGET;SOURCE;DESTINATION" "" ${ARGN})
  set(src ${ARG_SOURCE})
  set(dst ${ARG_DESTINATION})
  set(tools ${CELLBREAK_CONTENT_TOOLS})
  set(outputs "")

  file(GLOB_RECURSE all_files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${src} ${src}/*)
  set(committed "")
  set(svgs "")
  set(recipes "")
  foreach(rel IN LISTS all_files)
    get_filename_component(name "${rel}" NAME)
    if(rel STREQUAL "CMakeLists.txt" OR name MATCHES "^\\.")
      continue()
    elseif(rel MATCHES "^art/")
      if(rel MATCHES "\\.svg$")
        list(APPEND svgs "${rel}")
      endif()
    elseif(rel MATCHES "^sound/")
      if(rel MATCHES "\\.(sox|espeak)$")
        list(APPEND recipes "${rel}")
      endif()
    else()
      list(APPEND committed "${rel}")
    endif()
  endforeach()

  foreach(rel IN LISTS committed)
    add_custom_command(OUTPUT "${dst}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E copy "${src}/${rel}" "${dst}/${rel}"
      DEPENDS "${src}/${rel}"
      COMMENT "Content: ${rel}" VERBATIM)
    list(APPEND outputs "${dst}/${rel}")
  endforeach()

  if(svgs)
    cellbreak_content_tool(CELLBREAK_RSVG_CONVERT rsvg-convert librsvg2-bin)
  endif()
  foreach(rel IN LISTS svgs)
    string(REGEX REPLACE "^art/(.*)\\.svg$" "\\1" base "${rel}")
    set(out "${dst}/resources/${base}.png")
    add_custom_command(OUTPUT "${out}"
      COMMAND sh "${tools}/svg-to-png.sh" "${CELLBREAK_RSVG_CONVERT}" "${src}/${rel}" "${out}"
      DEPENDS "${src}/${rel}" "${tools}/svg-to-png.sh"
      COMMENT "Art: ${base}.png" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()

  if(recipes)
    cellbreak_content_tool(CELLBREAK_SOX sox sox)
    if(recipes MATCHES "\\.espeak")
      cellbreak_content_tool(CELLBREAK_ESPEAK espeak-ng espeak-ng)
    endif()
  endif()
  foreach(rel IN LISTS recipes)
    string(REGEX REPLACE "^sound/(.*)\\.(sox|espeak)$" "\\1" base "${rel}")
    set(out "${dst}/resources/${base}.wav")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} "-DRECIPE=${src}/${rel}" "-DOUT=${out}" "-DSOX=${CELLBREAK_SOX}"
        "-DESPEAK=${CELLBREAK_ESPEAK}" -P "${tools}/MakeSound.cmake"
      DEPENDS "${src}/${rel}" "${tools}/MakeSound.cmake"
      COMMENT "Sound: ${base}.wav" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()

  # Two sources of one output (X.sox and X.espeak, art/X.svg and resources/X.png) would race.
  set(seen "")
  foreach(out IN LISTS outputs)
    if(out IN_LIST seen)
      message(FATAL_ERROR "Content: two sources make ${out}; keep one of them")
    endif()
    list(APPEND seen "${out}")
  endforeach()

  # What the folder must hold (rewritten only when the set of files changes), and a step that
  # then removes anything else left from earlier builds (resources/Store is made by the store
  # content updater). It runs after every output is made, never beside a step that is still
  # writing its temporary file.
  set(manifest "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}-files.txt")
  set(made "")
  foreach(out IN LISTS outputs)
    file(RELATIVE_PATH rel "${dst}" "${out}")
    string(APPEND made "${rel}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${manifest}" CONTENT "${made}" @ONLY)
  set(pruned "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}-pruned.stamp")
  add_custom_command(OUTPUT "${pruned}"
    COMMAND ${CMAKE_COMMAND} "-DDEST=${dst}" "-DMANIFEST=${manifest}" "-DKEEP=resources/Store/"
      -P "${tools}/PruneContent.cmake"
    COMMAND ${CMAKE_COMMAND} -E touch "${pruned}"
    DEPENDS "${manifest}" "${tools}/PruneContent.cmake" ${outputs}
    COMMENT "Content: removing what is no longer made" VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs} "${pruned}")
endfunction()
