# presenters.cmake — the window presenter and the terminal view with its fitting, colours, encoders and probe.
#
# Included from platform/host/CMakeLists.txt (and by the presenter tests when built on their own).
# Both are object libraries: picvue_host takes their objects in; the adapter they read
# (tandy_adapter.cpp, in picvue_tandy) comes with picvue_host.
include_guard(GLOBAL)

set(picvue_presenters_dir ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(picvue_presenters_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)

# The terminal view and the pure pieces the window shares with it.
add_library(picvue_terminal_view OBJECT
  ${picvue_presenters_dir}/adapter_frame.cpp
  ${picvue_presenters_dir}/display_fit.cpp
  ${picvue_presenters_dir}/terminal_capability.cpp
  ${picvue_presenters_dir}/terminal_colour.cpp
  ${picvue_presenters_dir}/terminal_halfblock.cpp
  ${picvue_presenters_dir}/terminal_kitty.cpp
  ${picvue_presenters_dir}/terminal_probe.cpp
  ${picvue_presenters_dir}/terminal_sixel.cpp
  ${picvue_presenters_dir}/terminal_view.cpp)
target_include_directories(picvue_terminal_view PUBLIC ${picvue_presenters_root})

# SDL2 from its CMake package, else from pkg-config.
find_package(SDL2 CONFIG QUIET)
if(TARGET SDL2::SDL2)
  set(picvue_sdl2 SDL2::SDL2)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PICVUE_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  set(picvue_sdl2 PkgConfig::PICVUE_SDL2)
endif()

# The window presenter.
add_library(picvue_window_presenter OBJECT ${picvue_presenters_dir}/presenter_window.cpp)
target_link_libraries(picvue_window_presenter PUBLIC picvue_terminal_view ${picvue_sdl2})
