# install_into_prefix.cmake — `cmake --install` into PREFIX.staged, copied to PREFIX, the staged one removed.
file(REMOVE_RECURSE ${PREFIX} ${PREFIX}.staged)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}.staged
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed: ${installed}")
endif()
file(COPY ${PREFIX}.staged/ DESTINATION ${PREFIX} USE_SOURCE_PERMISSIONS)
file(REMOVE_RECURSE ${PREFIX}.staged)
message(STATUS "installed into ${PREFIX}.staged and copied to ${PREFIX}")
