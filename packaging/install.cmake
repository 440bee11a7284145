# Installing like a desktop program: both programs in bin/, a menu entry with
# its icon, manual pages, bash completion, the copyright and changelog; and a
# Debian package of that, its library dependencies found by dpkg-shlibdeps and
# the runtime data and plugins the libraries do not name declared by hand.
include(GNUInstallDirs)

install(TARGETS gleaner gleaner-collect RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/gleaner.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/gleaner.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# A daily run of a rules file as a systemd user timer: gleaner-collect@NAME.timer.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/gleaner-collect@.service ${CMAKE_CURRENT_LIST_DIR}/gleaner-collect@.timer
        DESTINATION lib/systemd/user)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/gleaner-collect.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME gleaner-collect)

# Manual pages, made by help2man from each program's --help and --version and
# the sections of its .h2m file (exit status, examples), so a new option shows
# up by itself; chinese-lines.roff, put after the title line, lets groff break
# Chinese lines. The programs run with no display: their help needs none.
# Compressed without a name or time stamp, as Debian wants.
find_program(HELP2MAN help2man)
find_program(GZIP gzip REQUIRED)
set(GLEANER_GENERATED_DOCS ${CMAKE_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${GLEANER_GENERATED_DOCS})
if(HELP2MAN)
  foreach(program gleaner gleaner-collect)
    set(page ${GLEANER_GENERATED_DOCS}/${program}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
              ASAN_OPTIONS=detect_leaks=0
              ${HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --source=Gleaner
              --include=${CMAKE_CURRENT_LIST_DIR}/${program}.h2m --output=${page} $<TARGET_FILE:${program}>
      COMMAND sed -i "/^\\.TH /r ${CMAKE_CURRENT_LIST_DIR}/chinese-lines.roff" ${page}
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${program} ${CMAKE_CURRENT_LIST_DIR}/${program}.h2m ${CMAKE_CURRENT_LIST_DIR}/chinese-lines.roff
      COMMENT "Manual page ${program}(1)"
      VERBATIM)
    list(APPEND manual_pages ${page}.gz)
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no manual pages (scripts/install-deps installs it)")
endif()

add_custom_command(
  OUTPUT ${GLEANER_GENERATED_DOCS}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/changelog ${GLEANER_GENERATED_DOCS}/changelog.Debian
  COMMAND ${GZIP} -9nf ${GLEANER_GENERATED_DOCS}/changelog.Debian
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${GLEANER_GENERATED_DOCS}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${GLEANER_GENERATED_DOCS}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gleaner)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gleaner)
set(CPACK_PACKAGE_VENDOR "Gleaner")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collects the articles of a web site into GBK text files")
set(CPACK_PACKAGE_DESCRIPTION "\
Gleaner (拾穗) collects the articles of a web site into text files, one file
per article, encoded in GBK. Six steps, each with its own settings and test,
lead from the site's listing pages to its article links, titles and bodies;
the settings are saved as a rules file.
.
The package holds the window, gleaner, and gleaner-collect, which runs a rules
file without a window (over ssh, in cron or in a container), runs the six step
tests, or suggests the rules of a site by itself.")
set(GLEANER_MAINTAINER "Gleaner developers <gleaner@example.org>"
    CACHE STRING "The package's Maintainer field: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${GLEANER_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library names them: the platform plugins the
# window needs, the CJK font its captions need, Qt's Chinese texts for its
# dialogs and menus, the certificates HTTPS needs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, qt6-translations-l10n, ca-certificates")
# What loads the completion of gleaner-collect's options and values.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
include(CPack)
