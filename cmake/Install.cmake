# Installing, and the .deb (scripts/package).
#
# The program addresses its files relative to its own folder, so the executables, the sound
# module and modules/ stay together under lib/x7config; bin/ holds links to the executables
# (a program started through one still finds its real folder), and modules/ itself is a link to
# share/x7config/modules, where read-only data belongs. That folder carries the INSTALLED
# marker: each user's own files then live in the user's data folder (src/store/DataFolders).
set(X7_INSTALL_PROGRAM_DIR lib/x7config)
set(X7_INSTALL_MODULES_DIR share/x7config/modules)
set(x7_data ${PROJECT_SOURCE_DIR}/data)

install(TARGETS x7ctl RUNTIME DESTINATION ${X7_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${x7_data}/setting ${x7_data}/i18n ${x7_data}/gun
        DESTINATION ${X7_INSTALL_MODULES_DIR})
install(DIRECTORY DESTINATION ${X7_INSTALL_MODULES_DIR}/macro)
install(FILES ${x7_data}/install/INSTALLED DESTINATION ${X7_INSTALL_MODULES_DIR})
install(FILES ${x7_data}/udev/70-x7-mouse.rules DESTINATION lib/udev/rules.d)
install(FILES ${x7_data}/completion/x7ctl DESTINATION share/bash-completion/completions)
# Started per user with `systemctl --user enable --now x7-follow-apps.service`.
install(FILES ${x7_data}/systemd/x7-follow-apps.service DESTINATION lib/systemd/user)

set(x7_programs x7ctl)
if(X7_BUILD_GUI)
  list(APPEND x7_programs x7config)
  install(TARGETS x7config RUNTIME DESTINATION ${X7_INSTALL_PROGRAM_DIR})
  install(TARGETS x7sound LIBRARY DESTINATION ${X7_INSTALL_PROGRAM_DIR})
  # The drawn skins and sounds, as the build placed them.
  install(DIRECTORY ${X7_MODULES_DIR}/img ${X7_MODULES_DIR}/media
          DESTINATION ${X7_INSTALL_MODULES_DIR})

  install(FILES ${x7_data}/desktop/${X7_APP_ID}.desktop DESTINATION share/applications)
  install(DIRECTORY ${X7_ICONS_DIR}/hicolor DESTINATION share/icons)
  configure_file(${x7_data}/desktop/${X7_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/${X7_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${X7_APP_ID}.metainfo.xml DESTINATION share/metainfo)
endif()

install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${root}/bin\")
  foreach(program ${x7_programs})
    file(CREATE_LINK ../${X7_INSTALL_PROGRAM_DIR}/\${program} \"\${root}/bin/\${program}\" SYMBOLIC)
  endforeach()
  file(CREATE_LINK ../../${X7_INSTALL_MODULES_DIR} \"\${root}/${X7_INSTALL_PROGRAM_DIR}/modules\"
       SYMBOLIC)")

# Man pages, made from the programs' --help and --version by help2man.
find_program(X7_HELP2MAN help2man)
find_program(X7_GZIP gzip)
if(X7_HELP2MAN AND X7_GZIP)
  set(x7_man_dir ${CMAKE_BINARY_DIR}/man)
  set(x7_man_name_x7config "configure the X7 gaming mouse")
  set(x7_man_name_x7ctl "the X7 gaming mouse from the command line")
  set(x7_man_pages)
  foreach(program ${x7_programs})
    add_custom_command(
      OUTPUT ${x7_man_dir}/${program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${x7_man_dir}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              ${X7_HELP2MAN} --no-info --section=1 --name=${x7_man_name_${program}}
              --include=${x7_data}/man/files.h2m --output=${x7_man_dir}/${program}.1
              $<TARGET_FILE:${program}>
      COMMAND ${X7_GZIP} -n -9 -f ${x7_man_dir}/${program}.1
      DEPENDS ${program} ${x7_data}/man/files.h2m
      COMMENT "Man page of ${program}"
      VERBATIM)
    list(APPEND x7_man_pages ${x7_man_dir}/${program}.1.gz)
  endforeach()
  add_custom_target(x7man ALL DEPENDS ${x7_man_pages})
  install(FILES ${x7_man_pages} DESTINATION share/man/man1)
else()
  message(STATUS "help2man or gzip not found: no man pages (scripts/install-deps --package)")
endif()

# The .deb. Its library dependencies are computed from the binaries (dpkg-shlibdeps); what the
# program loads by name (QML modules, media decoders, a font) comes from scripts/packages/,
# the list scripts/install-deps installs too.
function(x7_package_list file out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/packages/${file} lines REGEX "^[^#]")
  list(JOIN lines ", " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()
x7_package_list(run x7_run_packages)
x7_package_list(run-recommended x7_recommended_packages)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME x7config)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration program for the X7 gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Sets the X7 mouse's DPI stages, report rate, lighting, buttons, macros, recoil tables and
ten profiles, in a window (x7config) or from the command line (x7ctl). Runs as the desktop
user: a udev rule gives the user at the seat access to the mouse.")
set(CPACK_PACKAGE_CONTACT "The X7 configuration developers <x7@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/x7)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${x7_run_packages}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${x7_recommended_packages}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${x7_data}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
