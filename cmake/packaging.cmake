# Install rules and the Debian package: the game in bin (the package's
# /usr/bin), its desktop entry in share/applications and its icon, drawn at
# build time by packaging/make_icon.cpp, in share/icons/hicolor/<size>/apps.
# The game has no data files of its own: its art and sounds are made by code,
# and its font is the system's (fonts-wqy-microhei).
#   cmake --install build/release --prefix /tmp/cf      (a prefix)
#   cd build/release && cpack -G DEB                     (carfootball_<version>_<arch>.deb)
include(GNUInstallDirs)

add_executable(cf_make_icon ${CMAKE_SOURCE_DIR}/packaging/make_icon.cpp)
target_link_libraries(cf_make_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)

set(CF_ICON_SIZES 48 64 128 256)
set(cf_icons "")
foreach(size ${CF_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/carfootball.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND cf_make_icon ${size} ${icon}
    DEPENDS cf_make_icon
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND cf_icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(cf_icons ALL DEPENDS ${cf_icons})

install(TARGETS carfootball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/carfootball.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_PACKAGE_NAME carfootball)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "carfootball")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car football: drive a rocket car, score goals")
set(CPACK_PACKAGE_CONTACT "carfootball developers <carfootball@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from what the binary links (dpkg-shlibdeps); the
# font and the GL driver are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
