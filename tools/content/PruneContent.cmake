# Removes from the assembled content folder every file the pipeline no longer makes, so a
# file deleted or renamed in content/ is gone from the build too (a stale copy would let a
# scene that names it pass here and fail on a clean checkout).
#   cmake -DDEST=<build>/content -DMANIFEST=<file listing one relative path a line>
#         -DKEEP=<relative prefix made by another step> -P PruneContent.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${MANIFEST}" made ENCODING UTF-8)
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${DEST}" "${DEST}/*")
foreach(rel IN LISTS present)
  if(KEEP AND rel MATCHES "^${KEEP}")
    continue()
  endif()
  if(NOT rel IN_LIST made)
    message(STATUS "Content: removing ${rel} (no longer made)")
    file(REMOVE "${DEST}/${rel}")
  endif()
endforeach()
