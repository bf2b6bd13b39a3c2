# What an installed program brings and where it goes: the data directories the
# entry searches, the icon drawn at build time from the tool box, the install
# rules (GNUInstallDirs) and the Debian package (cpack -G DEB). Included by
# CMakeLists.txt once the program and the headless backend are defined.
include(GNUInstallDirs)
set(ROVAVO_DATADIR ${CMAKE_INSTALL_DATADIR}/rovavororo)

# The entry looks in the current directory, then in the share directory taken
# relative to its own bin directory (a moved prefix still works), then, run
# from this build, in the source tree's data/.
file(RELATIVE_PATH ROVAVO_INSTALLED_DATA /${CMAKE_INSTALL_BINDIR} /${ROVAVO_DATADIR})
target_compile_definitions(rovavororo PRIVATE ROVAVO_INSTALLED_DATA="${ROVAVO_INSTALLED_DATA}"
  ROVAVO_BUILD_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" ROVAVO_BUILD_DATA="${CMAKE_SOURCE_DIR}/data")
set_source_files_properties(shell/command_line.cpp PROPERTIES
  COMPILE_DEFINITIONS ROVAVO_VERSION="${PROJECT_VERSION}")

# The icon: the tool box's four drawing tools as the headless program draws them.
add_executable(make_icon tools/make_icon.cpp)
target_include_directories(make_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_icon PRIVATE app kit_core kit_headless)
set(ROVAVO_ICON ${CMAKE_BINARY_DIR}/packaging/rovavororo.png)
# The manual page and the changelog gzipped without a time stamp, as Debian wants.
set(ROVAVO_MAN ${CMAKE_BINARY_DIR}/packaging/rovavororo.1.gz)
configure_file(packaging/rovavororo.1.in ${CMAKE_BINARY_DIR}/packaging/rovavororo.1 @ONLY)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(ROVAVO_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${ROVAVO_ICON}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_icon> ${CMAKE_SOURCE_DIR}/data ${ROVAVO_ICON}
  DEPENDS make_icon data/VRNPCX.PCX
  COMMENT "Drawing the icon from the tool box" VERBATIM)
add_custom_command(OUTPUT ${ROVAVO_MAN}
  COMMAND sh -c "gzip -9nc '${CMAKE_BINARY_DIR}/packaging/rovavororo.1' > '${ROVAVO_MAN}'"
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/rovavororo.1 VERBATIM)
add_custom_command(OUTPUT ${ROVAVO_CHANGELOG}
  COMMAND sh -c "gzip -9nc '${CMAKE_BINARY_DIR}/packaging/changelog' > '${ROVAVO_CHANGELOG}'"
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${ROVAVO_ICON} ${ROVAVO_MAN} ${ROVAVO_CHANGELOG})

install(TARGETS rovavororo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/VRNPCX.PCX data/vrnhelp.doc data/vrndemo.doc DESTINATION ${ROVAVO_DATADIR})
install(FILES packaging/rovavororo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The project files' MIME type; shared-mime-info's trigger takes it into the database.
install(FILES packaging/rovavororo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME rovavororo.xml)
# File managers draw a project's page with `rovavororo thumbnail`.
install(FILES packaging/rovavororo.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${ROVAVO_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/192x192/apps)
install(FILES ${ROVAVO_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${ROVAVO_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB: rovavororo_VERSION_amd64.deb, installing to /usr, its
# dependencies computed from the binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rovavororo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer for one printed letter-size page")
# The synopsis comes from the summary; cpack indents the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "RovavoRoro lays out one printed letter-size page, portrait or landscape, on a
640 x 480, 16-colour screen with pull-down menus, dialog boxes and a tool box:
boxes, circles, lines and one-line texts, snapped to a grid. It writes the
layout as a Clipper program that prints the same page, draws the page
such a program prints as a PDF or PNG file or sends it to a CUPS printer,
and shows it as the thumbnail of a project in file managers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries: the font the print command sets texts in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-urw-base35)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "RovavoRoro maintainers <maintainers@users.noreply.c-seed-3713a61f.example>")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The options without a display; the package's contents (cpack takes a few
# seconds) and the README's uninstall lines, not for the sanitizer or fuzz
# builds, whose binary no package ships.
enable_testing()
add_test(NAME install_options COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/options.sh
  $<TARGET_FILE:rovavororo> ${PROJECT_VERSION})
if(NOT ROVAVO_SANITIZE AND NOT ROVAVO_FUZZ)
  add_test(NAME install_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package.sh
    ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(install_package PROPERTIES TIMEOUT 300)
  add_test(NAME install_uninstall COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/uninstall.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
endif()

# The README's picture of the editing screen (tools/readme_pictures.sh).
add_executable(readme_screen EXCLUDE_FROM_ALL tools/readme_screen.cpp)
target_include_directories(readme_screen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(readme_screen PRIVATE app kit_core kit_headless input_script)
