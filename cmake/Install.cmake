# `cmake --install BUILD --prefix PREFIX`: what a host needs. On Linux the
# plug-in and the stand-in go together into a folder of their own (each finds
# the other through $ORIGIN), the headers into one folder, so that this
# windows.h shadows nothing, and a pkg-config file and a CMake package
# config find them. On Windows, the DLL and the host header.
include(GNUInstallDirs)
set(plugin_target driverpreventioncopypatternpreview)
set(header ${PROJECT_SOURCE_DIR}/docs/include/driverpreventioncopypatternpreview.h)
if(WIN32)
  install(TARGETS ${plugin_target} LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  return()
endif()

set(install_libdir ${CMAKE_INSTALL_LIBDIR}/${plugin_target})
set(install_includedir ${CMAKE_INSTALL_INCLUDEDIR}/${plugin_target})
set_target_properties(${plugin_target} PROPERTIES INSTALL_RPATH "\$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS ${plugin_target} platform LIBRARY DESTINATION ${install_libdir})
install(FILES ${header} platform/include/windows.h platform/include/standin.h DESTINATION ${install_includedir})

# Both files locate the prefix from where they lie, so an installed tree can move.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(cmake_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${plugin_target})
file(RELATIVE_PATH pkgconfig_to_prefix /${pkgconfig_dir} /)
file(RELATIVE_PATH cmake_config_to_prefix /${cmake_config_dir} /)
configure_file(cmake/install/${plugin_target}.pc.in ${CMAKE_BINARY_DIR}/install/${plugin_target}.pc @ONLY)
configure_file(cmake/install/${plugin_target}-config.cmake.in ${CMAKE_BINARY_DIR}/install/${plugin_target}-config.cmake
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${plugin_target}.pc DESTINATION ${pkgconfig_dir})
install(FILES ${CMAKE_BINARY_DIR}/install/${plugin_target}-config.cmake DESTINATION ${cmake_config_dir})
