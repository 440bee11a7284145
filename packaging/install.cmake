# Installing like a desktop program: both programs in bin/, a menu entry with
# its icon; and a Debian package of that, its library dependencies found by
# dpkg-shlibdeps and the runtime data and plugins the libraries do not name
# declared by hand.
include(GNUInstallDirs)

install(TARGETS gleaner gleaner-collect RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/gleaner.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/gleaner.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gleaner)
set(CPACK_PACKAGE_VENDOR "Gleaner")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collects the articles of a web site into GBK text files")
set(CPACK_PACKAGE_CONTACT "Gleaner developers <gleaner@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library names them: the platform plugins the
# window needs, the CJK font its captions need, the certificates HTTPS needs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, ca-certificates")
include(CPack)
