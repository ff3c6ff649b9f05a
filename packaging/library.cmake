# packaging/library.cmake — the toolkit as a library for programs of one's own: its headers, two
# static archives (libpicvue_graphics.a: the toolkit and its runtime; libpicvue_host.a: the host
# platform, the emulated Tandy and the presenters, with the host API), a CMake package
# (find_package(picvue): picvue::graphics, picvue::host) and a pkg-config file (picvue.pc). They
# are the "development" component: `cmake --install` puts them in, the Debian package of the
# programs leaves them out.

# In a tree that takes picvue by add_subdirectory or FetchContent, the same two targets.
add_library(picvue::graphics ALIAS picvue_graphics)
add_library(picvue_host_for_programs INTERFACE)
target_link_libraries(picvue_host_for_programs INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,picvue_host>" picvue_graphics)
add_library(picvue::host ALIAS picvue_host_for_programs)

# Each archive made of the libraries' own archives by ar's script (picvue_host's holds the host's
# sines and cosines already).
set(library_dir ${PROJECT_BINARY_DIR}/library)
function(picvue_combined_archive name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  set(script "CREATE ${library_dir}/lib${name}.a\n")
  foreach(library ${arg_LIBRARIES})
    string(APPEND script "ADDLIB $<TARGET_FILE:${library}>\n")
  endforeach()
  string(APPEND script "SAVE\nEND\n")
  file(GENERATE OUTPUT ${library_dir}/${name}.mri CONTENT "${script}")
  add_custom_command(
    OUTPUT ${library_dir}/lib${name}.a
    COMMAND ${CMAKE_COMMAND} -E rm -f ${library_dir}/lib${name}.a
    COMMAND sh -c "'${CMAKE_AR}' -M < '${library_dir}/${name}.mri'"
    DEPENDS ${arg_LIBRARIES} ${library_dir}/${name}.mri
    COMMENT "Library: lib${name}.a"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PICVUE_LIBRARY_ARCHIVES ${library_dir}/lib${name}.a)
endfunction()
# The static libraries of ours that `target` links, itself included, found through its link
# libraries (a library added below the host later is taken in without a change here).
function(picvue_static_closure target out_var)
  set(found "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" item "${item}")
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET ${item} OR item IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    get_target_property(type ${item} TYPE)
    if(imported)
      continue()
    endif()
    list(APPEND found ${item})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${item} ${property})
      if(links)
        list(APPEND pending ${links})
      endif()
    endforeach()
  endwhile()
  set(archives "")
  foreach(item ${found})
    get_target_property(type ${item} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives ${item})
    endif()
  endforeach()
  set(${out_var} ${archives} PARENT_SCOPE)
endfunction()

picvue_static_closure(picvue_graphics graphics_libraries)
picvue_static_closure(picvue_host host_libraries)
# The host's archive holds the host only: the toolkit and its runtime are libpicvue_graphics.a's.
list(REMOVE_ITEM host_libraries ${graphics_libraries})
picvue_combined_archive(picvue_graphics LIBRARIES ${graphics_libraries})
picvue_combined_archive(picvue_host LIBRARIES ${host_libraries})
get_property(archives GLOBAL PROPERTY PICVUE_LIBRARY_ARCHIVES)
add_custom_target(picvue_library ALL DEPENDS ${archives})
install(FILES ${archives} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

# The headers a program includes, as "graphics/graphics_values.h" with -I PREFIX/include/picvue.
install(FILES ${PROJECT_SOURCE_DIR}/graphics/graphics.h ${PROJECT_SOURCE_DIR}/graphics/graphics_values.h
              ${PROJECT_SOURCE_DIR}/graphics/block_array.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/picvue/graphics COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/runtime/byte_string.h ${PROJECT_SOURCE_DIR}/runtime/failure.h
              ${PROJECT_SOURCE_DIR}/runtime/error_numbers.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/picvue/runtime COMPONENT development)
# The seams, for a program that binds the platform itself and links picvue::graphics alone.
set(seam_headers clock console display_memory dos_files keyboard program real_math rom video_bios)
list(TRANSFORM seam_headers PREPEND ${PROJECT_SOURCE_DIR}/platform/)
list(TRANSFORM seam_headers APPEND .h)
install(FILES ${seam_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/picvue/platform COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/platform/host/host_api.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/picvue/platform/host COMPONENT development)

# A build with the sanitizers gives archives that need them at the link too.
if(PICVUE_SANITIZE)
  set(PICVUE_LIBRARY_LINK_OPTIONS "-fsanitize=address,undefined")
else()
  set(PICVUE_LIBRARY_LINK_OPTIONS "")
endif()
set(PICVUE_LIBRARY_LINK_OPTIONS_PC "${PICVUE_LIBRARY_LINK_OPTIONS}")

# The package and the pkg-config file find the prefix from where they lie.
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/picvue)
file(RELATIVE_PATH PICVUE_CONFIG_TO_PREFIX /prefix/${config_dir} /prefix)
file(RELATIVE_PATH PICVUE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/picvueConfig.cmake.in ${library_dir}/picvueConfig.cmake @ONLY)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${library_dir}/picvueConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${library_dir}/picvueConfig.cmake ${library_dir}/picvueConfigVersion.cmake DESTINATION ${config_dir} COMPONENT development)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/picvue.pc.in ${library_dir}/picvue.pc @ONLY)
install(FILES ${library_dir}/picvue.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
