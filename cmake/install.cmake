# Installation: the shared library with its SONAME links, the public headers
# under include/vistrel/, a CMake package (vistrel::vistrel) and vistrel.pc.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

list(TRANSFORM VISTREL_PUBLIC_HEADERS PREPEND ${GUI}/ OUTPUT_VARIABLE _vistrel_header_files)
target_sources(vistrel PUBLIC
    FILE_SET HEADERS BASE_DIRS ${GUI} FILES ${_vistrel_header_files})

# Installed, the headers sit in include/vistrel/ (for #include <vistrel.hpp>)
# and include/ also goes on the path (for #include <vistrel/vistrel.hpp>).
target_include_directories(vistrel PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vistrel>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

set(VISTREL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vistrel)

install(TARGETS vistrel EXPORT vistrelTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vistrel)
install(EXPORT vistrelTargets
    NAMESPACE vistrel::
    DESTINATION ${VISTREL_CMAKE_DIR})

configure_package_config_file(cmake/vistrelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/vistrelConfig.cmake
    INSTALL_DESTINATION ${VISTREL_CMAKE_DIR})
# The SONAME carries only the major version, so any release with the same
# major version satisfies a request.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vistrelConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/vistrelConfig.cmake
    ${PROJECT_BINARY_DIR}/vistrelConfigVersion.cmake
    DESTINATION ${VISTREL_CMAKE_DIR})

# vistrel.pc names Tk and GdkPixbuf in Libs.private, not Requires.private:
# no public header includes theirs, so `pkg-config --cflags vistrel` must not
# need their .pc files (their -dev packages) nor add their include paths. A
# static link still gets them, with everything they link, as pkg-config
# resolves them here.
execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --static --libs tk gdk-pixbuf-2.0
    OUTPUT_VARIABLE _vistrel_pc_libs_private OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)

# `cmake --install --prefix` may choose another prefix than the configured
# one, so vistrel.pc is written while installing, with the prefix in force.
install(CODE "
    set(VISTREL_PC_LIBS_PRIVATE \"${_vistrel_pc_libs_private}\")
    set(VISTREL_PC_VERSION \"${PROJECT_VERSION}\")
    set(VISTREL_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(VISTREL_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    set(VISTREL_PC_TEMPLATE \"${PROJECT_SOURCE_DIR}/cmake/vistrel.pc.in\")
    set(VISTREL_PC_OUTPUT \"${PROJECT_BINARY_DIR}/vistrel.pc\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/write_pc.cmake\")
")
install(FILES ${PROJECT_BINARY_DIR}/vistrel.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
