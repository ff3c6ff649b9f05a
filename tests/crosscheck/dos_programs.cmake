# dos_programs.cmake — the cross-check's own DOS programs, as this folder names their sources; the
# DOS build (platform/dos/) includes this list and links them beside PICVUE.COM.
set(PICVUE_CROSSCHECK_HARNESS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/harness/harness_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harness/video_recorder.cpp)
set(PICVUE_CROSSCHECK_PROBE_OUTPUT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probes/probe_output.cpp)
set(PICVUE_CROSSCHECK_BIOS_PROBE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probes/bios_probe.cpp)
set(PICVUE_CROSSCHECK_MODES_PROBE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probes/bios_modes_probe.cpp)
set(PICVUE_CROSSCHECK_PLATFORM_CHECK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probes/platform_check.cpp)
