# What `cmake --install` lays out under the prefix: the program, the installation tree it reads
# (every data file the build made, whatever folder added it), a menu entry with its icon, and the
# manual page.

set(WT_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/wertolan2)

install(TARGETS wertolan2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WT_DATA_DIR}/ DESTINATION ${WT_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/wertolan2.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/docs/wertolan2.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/docs/wertolan2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
