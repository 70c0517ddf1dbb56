# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree before the Debian package is made:
# what only the package carries.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# The program without the compiler's notes, as Debian's own packages strip it (already stripped
# of symbols by CPACK_STRIP_FILES).
execute_process(COMMAND "${CPACK_HOLON_STRIP}" --remove-section=.comment --remove-section=.note "${root}/bin/holon"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot strip ${root}/bin/holon")
endif()

# Debian keeps games in /usr/games: the program is found there too, as a link to the one in
# /usr/bin (where every install of holon has it, PREFIX/bin/holon finding its data as
# ../share/holon, and where the menu entry's Exec=holon works whatever the PATH).
file(MAKE_DIRECTORY "${root}/games")
file(CREATE_LINK ../bin/holon "${root}/games/holon" SYMBOLIC)
