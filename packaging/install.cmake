# Install rules and the Debian package (CPack DEB) for the game.
#
#   cmake --install BUILD --prefix PREFIX     PREFIX/bin/holon, PREFIX/share/holon/{dat,cg},
#                                             the menu entry, icons, AppStream data, manual, docs
#   cd BUILD && cpack -G DEB                  holon_VERSION_ARCH.deb for /usr
#
# Only the game is installed: the tools, tests and benchmarks have no install rules.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop file, the icon and the AppStream component.
set(HOLON_APP_ID example.holon.Holon)
set(HOLON_PKG_DIR ${CMAKE_BINARY_DIR}/packaging)

# Folders 0755, files 0644, the program 0755: nothing writable by group or others.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Hardening for the packaged program: stack protector, fortified libc calls (they need an
# optimised build, so not in Debug, which the sanitizer build uses) and a read-only,
# immediately bound relocation table.
foreach(target holon_core holon_cli holon_qt holon)
  if(TARGET ${target})
    target_compile_options(${target} PRIVATE -fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
endforeach()
target_link_options(holon PRIVATE -Wl,-z,relro,-z,now)

# ---- files made at build time ----

# The data to install comes from a fresh holon-content run, not from build/game/dat: that folder
# also holds a developer's own save and the lock, commit and .new files of a game played there.
set(HOLON_FRESH_DIR ${HOLON_PKG_DIR}/fresh)
file(GLOB HOLON_PKG_CONTENT_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/content/*.tsv ${PROJECT_SOURCE_DIR}/content/story/*.txt)
add_custom_command(
  OUTPUT ${HOLON_PKG_DIR}/fresh.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HOLON_FRESH_DIR}
  COMMAND $<TARGET_FILE:holon-content> --src ${PROJECT_SOURCE_DIR}/content --out ${HOLON_FRESH_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${HOLON_PKG_DIR}/fresh.stamp
  DEPENDS holon-content ${HOLON_PKG_CONTENT_SOURCES}
  COMMENT "Building the data to install into ${HOLON_FRESH_DIR}/dat"
  VERBATIM)

# The icon at every desktop size, drawn by holon-art.
add_custom_command(
  OUTPUT ${HOLON_PKG_DIR}/icons.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HOLON_PKG_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:holon-art> --icons ${HOLON_PKG_DIR}/icons ${HOLON_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${HOLON_PKG_DIR}/icons.stamp
  DEPENDS holon-art
  COMMENT "Drawing the program's icons into ${HOLON_PKG_DIR}/icons"
  VERBATIM)

# The manual page and the changelog, compressed without a time stamp (reproducible).
set(HOLON_GZIPPED)
foreach(src holon.6 changelog)
  set(out ${HOLON_PKG_DIR}/${src}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${src} ${HOLON_PKG_DIR}/${src}
    COMMAND gzip -9nf ${HOLON_PKG_DIR}/${src}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${src}
    COMMENT "Compressing ${src}"
    VERBATIM)
  list(APPEND HOLON_GZIPPED ${out})
endforeach()

add_custom_target(holon_packaging ALL
                  DEPENDS ${HOLON_PKG_DIR}/fresh.stamp ${HOLON_PKG_DIR}/icons.stamp ${HOLON_GZIPPED})

# ---- install rules ----

install(TARGETS holon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Data: the files holon-content writes (master data, town, story and staff files, the fresh save),
# the music holon-music writes and the pictures holon-art draws. Only these names: nothing a game
# played in the build folder leaves behind (holon.lock, save.commit, *.new, 投稿.txt).
set(HOLON_DATA_DEST ${CMAKE_INSTALL_DATADIR}/holon)
install(DIRECTORY ${HOLON_FRESH_DIR}/dat/ DESTINATION ${HOLON_DATA_DEST}/dat FILES_MATCHING PATTERN "*.dat")
install(DIRECTORY ${HOLON_GAME_DIR}/dat/ DESTINATION ${HOLON_DATA_DEST}/dat FILES_MATCHING PATTERN "*.mid")
install(DIRECTORY ${HOLON_GAME_DIR}/cg/ DESTINATION ${HOLON_DATA_DEST}/cg FILES_MATCHING PATTERN "*.bmp")

# Desktop integration.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${HOLON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${HOLON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${HOLON_PKG_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor FILES_MATCHING PATTERN "*.png")

# Manual and documents.
install(FILES ${HOLON_PKG_DIR}/holon.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright ${HOLON_PKG_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package ----

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holon)
set(CPACK_PACKAGE_VENDOR "holon developers")
set(CPACK_PACKAGE_CONTACT "holon developers <holon@holon.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://holon.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese single-player role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Holon Works (ホロン・ワークス) is a role-playing game in Japanese for the\n"
    "desktop. The heroine walks a chain of maps, fights turn-based battles\n"
    "chosen with buttons, visits inns, libraries and shops, and unlocks story\n"
    "chapters told in a second window. It plays with the mouse in one window\n"
    "and saves the progress when the window closes.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "holon developers <holon@holon.example>")
# Libraries (Qt 6) from dpkg-shlibdeps. The Qt platform plugins (libqxcb.so) are in libqt6gui6 on
# Debian 12, which the program links, so they come with it. FluidSynth is opened at run time and
# the fonts the game draws its text with are not linked either, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The music needs one General MIDI soundfont; any of these three (the game finds each).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${HOLON_FLUIDSYNTH_PACKAGE}, fonts-ipafont-gothic, fonts-ipafont-mincho, \
fluid-soundfont-gm | musescore-general-soundfont-small | timgm6mb-soundfont")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only in the package: the link /usr/games/holon, and the compiler's notes stripped from the program.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-staging.cmake)
set(CPACK_HOLON_STRIP ${CMAKE_STRIP})
set(CPACK_HOLON_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
include(CPack)
