# Installing the game as a desktop application (cmake --install, any prefix) and packaging it as a
# .deb (cpack). Games go where the FHS puts them: the binary in games/, read-only data in
# share/games/brinecast/, the menu entry, icons, AppStream data and man page in the usual places.
include(GNUInstallDirs)

set(BC_INSTALL_GAMES_BINDIR "games" CACHE STRING "Where the game's binary goes, under the prefix")
set(BC_INSTALL_GAMES_DATADIR "${CMAKE_INSTALL_DATADIR}/games/brinecast" CACHE STRING
    "Where the game's read-only data goes, under the prefix")
set(BC_APP_ID com.brinecast.Brinecast)

# The build id: the commit configured from, "unknown" outside a git checkout. Only BuildInfo.cpp
# sees it, so a new commit recompiles one file.
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE BC_BUILD_ID OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_result)
if(NOT git_result EQUAL 0 OR BC_BUILD_ID STREQUAL "")
  set(BC_BUILD_ID unknown)
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/runtime/BuildInfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "BC_VERSION=\"${PROJECT_VERSION}\";BC_BUILD_ID=\"${BC_BUILD_ID}\"")
# The installed binary finds its content relative to itself, so the prefix can move (DESTDIR, dpkg -x).
file(RELATIVE_PATH BC_INSTALLED_CONTENT /${BC_INSTALL_GAMES_BINDIR} /${BC_INSTALL_GAMES_DATADIR}/content)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/scenes/Game.cpp PROPERTIES
  COMPILE_DEFINITIONS "BC_INSTALLED_CONTENT=\"${BC_INSTALLED_CONTENT}\"")

# Files made from templates and by the game itself (the icon at every size, the man page).
string(TIMESTAMP BC_RELEASE_DATE "%Y-%m-%d" UTC)
set(BC_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
# The build's copy of the menu entry, for the validator; the installed one is written at install time.
set(BC_EXEC brinecast)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${BC_APP_ID}.desktop.in ${BC_DESKTOP_DIR}/${BC_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${BC_APP_ID}.metainfo.xml.in ${BC_DESKTOP_DIR}/${BC_APP_ID}.metainfo.xml @ONLY)
set(BC_ICON_SIZES 16 24 32 48 64 128 256 512)
set(generated ${BC_DESKTOP_DIR}/brinecast.6)
add_custom_command(OUTPUT ${BC_DESKTOP_DIR}/brinecast.6
  COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:brinecast> -DOUTPUT=${BC_DESKTOP_DIR}/brinecast.6
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteManPage.cmake
  DEPENDS brinecast ${CMAKE_SOURCE_DIR}/cmake/WriteManPage.cmake COMMENT "Man page from brinecast --help-man")
foreach(size ${BC_ICON_SIZES})
  set(icon ${BC_DESKTOP_DIR}/icons/${size}x${size}/apps/${BC_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:brinecast> --write-icon ${size} ${icon}
    DEPENDS brinecast COMMENT "Icon ${size}x${size}")
  list(APPEND generated ${icon})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${generated})

install(TARGETS brinecast RUNTIME DESTINATION ${BC_INSTALL_GAMES_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/src/content/levels.json ${CMAKE_SOURCE_DIR}/src/content/settings.json
        DESTINATION ${BC_INSTALL_GAMES_DATADIR}/content)
# The menu entry names the binary by its full path, except under /usr and /usr/local, whose games/
# folders are on every Debian PATH. Written with the prefix of the install (--prefix, cpack's /usr).
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" OR CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\")
    set(BC_EXEC brinecast)
  else()
    set(BC_EXEC \"\${CMAKE_INSTALL_PREFIX}/${BC_INSTALL_GAMES_BINDIR}/brinecast\")
  endif()
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${BC_APP_ID}.desktop.in\"
                 \"${BC_DESKTOP_DIR}/install/${BC_APP_ID}.desktop\" @ONLY)
")
install(FILES ${BC_DESKTOP_DIR}/install/${BC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BC_DESKTOP_DIR}/${BC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BC_DESKTOP_DIR}/brinecast.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${BC_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The .deb. Library dependencies come from dpkg-shlibdeps; only what the game loads at run time
# without linking it (the GL and EGL drivers that libepoxy and SDL open, the UI font) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brinecast)
set(CPACK_PACKAGE_VENDOR "The Brinecast developers")
set(CPACK_PACKAGE_CONTACT "The Brinecast developers <feedback@brinecast.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D sea-fishing game")
set(CPACK_PACKAGE_DESCRIPTION "Cast, wait for the bite, and fight the fish with the reel while the catch indicator stays in its good band. Twenty levels, rods and baits to buy, and a level clock.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comfortaa, libegl1, libgl1, libgles2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(BC_BUILD_TESTS)
  add_test(NAME desktop.entry_validates
           COMMAND desktop-file-validate ${BC_DESKTOP_DIR}/${BC_APP_ID}.desktop)
  add_test(NAME desktop.metainfo_validates
           COMMAND appstreamcli validate --no-net --explain ${BC_DESKTOP_DIR}/${BC_APP_ID}.metainfo.xml)
  add_test(NAME desktop.deb_installs_and_runs
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/deb_install_test.sh ${CMAKE_BINARY_DIR} ${BC_INSTALL_GAMES_BINDIR}
                   ${BC_INSTALL_GAMES_DATADIR} ${BC_APP_ID})
  set_tests_properties(desktop.deb_installs_and_runs PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null" TIMEOUT 600
                       RUN_SERIAL ON)
endif()
