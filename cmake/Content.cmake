# Content pipeline helpers: the content folder is assembled next to the executable
# (build/content), from the committed sources and from what the build generates.
set(CELLBREAK_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
