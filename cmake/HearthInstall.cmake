# `cmake --install build --prefix DIR`: the program in DIR/bin, its data in DIR/share/hearth/assets
# (the share folder the program looks in beside itself, wherever DIR is), a desktop entry and an icon.
include(GNUInstallDirs)
install(TARGETS hearth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The shipped form the build wrote (the asset target), not the readable sources.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hearth/assets)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/hearth.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/hearth.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
