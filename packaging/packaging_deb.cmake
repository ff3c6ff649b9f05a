# packaging_deb.cmake — the Debian package: `cpack -G DEB` in the build folder gives
# picvue_VERSION_ARCH.deb, depending only on the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME picvue)
set(CPACK_PACKAGE_VENDOR picvue)
set(CPACK_PACKAGE_CONTACT "picvue developers <picvue@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tandy 1000 mode 8 viewer for MGE pictures, converter and graphics toolkit")
set(CPACK_PACKAGE_DESCRIPTION
  "picvue shows MGE pictures, the run-length compressed 16-colour pictures of\n"
  "the Color Computer, on an emulated Tandy 1000 in its 160x200 16-colour\n"
  "mode: in a window, in the terminal or as a PNG. mgeconv converts them to PNG\n"
  "and makes their thumbnails for file managers. picvue-script runs scripts of\n"
  "graphics toolkit calls, and mgewrite writes MGE files. The same viewer and\n"
  "script runner built as DOS programs are in /usr/share/picvue/dos.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's library, which the program may load only when a window is wanted, so that
# dpkg-shlibdeps need not see it: apt installs what a package recommends.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
# libarchive, loaded when the first archive is opened (so dpkg-shlibdeps does not see it): archives
# are a thing the programs read, so the package depends on it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libarchive13")
# The programs and their files only: the toolkit's headers and archives (the "development"
# component, library.cmake) stay out, as Debian keeps them out of a program's package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};picvue;Unspecified;/")
include(CPack)
