# cross_objects.cmake — compiling the portable core with another compiler (the DOS and the web builds).
include_guard(GLOBAL)

# The sources of a library target, as absolute paths (C++ and assembler only).
function(picvue_target_sources out_var target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(result "")
  foreach(source ${sources})
    if(source MATCHES "\\.(cpp|cc|S)$")
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      list(APPEND result ${source})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Compiles each of SOURCES once with COMPILER and FLAGS into OBJECT_DIR (as its path below the
# build or the source tree, plus .o), the object paths into `out_var`. MEMORY_FLAGS go to the
# freestanding memory functions, which must not be turned back into calls to themselves; LABEL
# starts the build's message for each file.
function(picvue_cross_objects out_var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;COMPILER;OBJECT_DIR" "FLAGS;MEMORY_FLAGS;SOURCES")
  set(objects "")
  foreach(source ${arg_SOURCES})
    get_filename_component(source ${source} ABSOLUTE)
    # Generated sources are named by their place in the build tree, the others in the source tree.
    file(RELATIVE_PATH relative ${PROJECT_BINARY_DIR} ${source})
    if(relative MATCHES "^\\.\\.")
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    endif()
    set(object ${arg_OBJECT_DIR}/${relative}.o)
    get_filename_component(object_dir ${object} DIRECTORY)
    set(extra_flags "")
    if(source MATCHES "memory_functions")
      set(extra_flags ${arg_MEMORY_FLAGS})
    endif()
    add_custom_command(
      OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
      COMMAND ${arg_COMPILER} ${arg_FLAGS} ${extra_flags} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "${arg_LABEL}: compiling ${relative}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  set(${out_var} ${objects} PARENT_SCOPE)
endfunction()
