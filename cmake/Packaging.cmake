# A Debian package of what `cmake --install` installs: `cpack -G DEB` in a build directory
# writes tavrel_<version>_<arch>.deb. Its dependencies come from dpkg-shlibdeps (dpkg-dev).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
# The project's version has four parts; CPack's default keeps only three.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavrel developers")
set(CPACK_PACKAGE_CONTACT "The Tavrel developers <tavrel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "integer converter for programmers")
# Debian shows the description in 80 columns: keep its lines shorter.
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrel shows one 64-bit integer in many notations at once and converts
between them while you type in any field: decimal (unsigned or signed, as
the number itself, as zoned decimal with ASCII or EBCDIC digits or as packed
decimal), binary per byte, octal as a whole and per byte, hexadecimal per
32-bit half, and the eight bytes as characters in the ANSI, OEM and EBCDIC
code pages. Buttons shift or rotate the value by one bit.
.
The command tavrel-cli gives the same notations in a terminal and in
scripts, as text or as JSON Lines, and reports input it cannot read.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_TAVREL_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripComments.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavrel.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin runs the program natively in a Wayland session; without it Qt falls back
# to X11 through Xwayland. The inspector shows control codes as Unicode's control pictures,
# which the usual desktop fonts lack; Symbola draws them instead of empty boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-symbola")

include(CPack)
