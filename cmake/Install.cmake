# `cmake --install BUILD --prefix PREFIX`: what a host needs, the same on
# both builds: the host header in include/driverpreventioncopypatternpreview/,
# a CMake package config with its version file, and a pkg-config file. On
# Linux the plug-in and the stand-in go together into a folder of their own
# (each finds the other through $ORIGIN) and the stand-in's headers beside
# the host header, so that this windows.h shadows nothing; on Windows the DLL
# goes to bin/ and hosts link the system's gdi32.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(plugin_target driverpreventioncopypatternpreview)
set(header ${PROJECT_SOURCE_DIR}/docs/include/driverpreventioncopypatternpreview.h)
set(install_includedir ${CMAKE_INSTALL_INCLUDEDIR}/${plugin_target})
if(WIN32)
  set(install_plugindir ${CMAKE_INSTALL_BINDIR})
  set(plugin_file ${plugin_target}.dll)
  set(system_kind windows)
  install(TARGETS ${plugin_target} RUNTIME DESTINATION ${install_plugindir} LIBRARY DESTINATION ${install_plugindir})
  install(FILES ${header} DESTINATION ${install_includedir})
else()
  set(install_plugindir ${CMAKE_INSTALL_LIBDIR}/${plugin_target})
  set(plugin_file ${plugin_target}.so)
  set(system_kind linux)
  set_target_properties(${plugin_target} PROPERTIES INSTALL_RPATH "\$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${plugin_target} platform LIBRARY DESTINATION ${install_plugindir})
  install(FILES ${header} platform/include/windows.h platform/include/standin.h DESTINATION ${install_includedir})
endif()

# The CMake config finds the prefix from where it lies, so an installed tree
# can move; the version file lets hosts ask for 1.0 (same major version).
set(cmake_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${plugin_target})
file(RELATIVE_PATH cmake_config_to_prefix /${cmake_config_dir} /)
set(config_file ${CMAKE_BINARY_DIR}/install/${plugin_target}-config.cmake)
set(version_file ${CMAKE_BINARY_DIR}/install/${plugin_target}-config-version.cmake)
configure_file(cmake/install/${plugin_target}-config-${system_kind}.cmake.in ${config_file} @ONLY)
write_basic_package_version_file(${version_file} VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${config_file} ${version_file} DESTINATION ${cmake_config_dir})

# pkg-config joins paths as written, "../.." and all, into every flag and a
# host's RUNPATH: the file names the prefix it is installed to, normalised
# at install time (pkg-config --define-prefix still finds a moved tree).
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(pc_template ${CMAKE_BINARY_DIR}/install/${plugin_target}.pc.in)
set(install_prefix "@install_prefix@")  # filled in by the install step below
configure_file(cmake/install/${plugin_target}-${system_kind}.pc.in ${pc_template} @ONLY)
install(CODE "
  get_filename_component(_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  file(READ \"${pc_template}\" _pc)
  string(REPLACE \"@install_prefix@\" \"\${_prefix}\" _pc \"\${_pc}\")
  set(_pc_file \"\$ENV{DESTDIR}\${_prefix}/${pkgconfig_dir}/${plugin_target}.pc\")
  message(STATUS \"Installing: \${_pc_file}\")
  file(WRITE \"\${_pc_file}\" \"\${_pc}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_pc_file}\")
")
