# Installs the game where the Filesystem Hierarchy Standard expects it and packages it for Debian.
include(GNUInstallDirs)

install(TARGETS schoolbus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for its data at <prefix>/share/schoolbus/assets beside its bin folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/schoolbus/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/schoolbus.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/schoolbus.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon is drawn by the game's own renderer (offscreen, no display needed) when the game is built.
add_executable(render_icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE sb_app sb_warnings)
set(SB_ICON_PNG ${CMAKE_BINARY_DIR}/schoolbus.png)
add_custom_command(OUTPUT ${SB_ICON_PNG} COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:render_icon> ${SB_ICON_PNG}
                   DEPENDS render_icon
                   COMMENT "Rendering the desktop icon")
add_custom_target(schoolbus_icon ALL DEPENDS ${SB_ICON_PNG})
install(FILES ${SB_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME schoolbus.png)

set(CPACK_PACKAGE_NAME schoolbus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "School-bus driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick and dress a school bus in the garage, then drive it through a 3D town by day or night or over an off-road map, picking up and dropping passengers under a timer, a fuel gauge and a happiness bar.")
set(CPACK_PACKAGE_CONTACT "schoolbus developers <schoolbus@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' own packages (those of the -dev packages scripts/setup installs), read off the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the font, the GL drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-lato, fonts-font-awesome, libgl1-mesa-dri, libegl-mesa0")
include(CPack)
