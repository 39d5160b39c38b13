# `cmake --install build --prefix DIR`: the program in DIR/bin, its data in DIR/share/hearth/assets
# (the share folder the program looks in beside itself, wherever DIR is), a desktop entry and an icon.
include(GNUInstallDirs)
install(TARGETS hearth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The shipped form the build wrote (the asset target), not the readable sources.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hearth/assets)
# The desktop entry names the program by its full path, which is known only at install time
# (--prefix), so that a menu starts it from a prefix that is not on PATH too.
install(CODE "
  set(HEARTH_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/hearth\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/hearth.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/desktop/hearth.desktop.in\" \"\${entry}\" @ONLY)
")
install(FILES ${CMAKE_SOURCE_DIR}/desktop/hearth.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
