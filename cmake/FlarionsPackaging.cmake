# A Debian package of everything `cmake --install` puts in place: the
# program and flarions-cli, the Flarx and Attrview libraries, the RailixFx
# plug-in, the default textures, the desktop entry, the icon and the
# document type. Built with `cpack -G DEB` in a build folder; configure that
# folder with CMAKE_INSTALL_PREFIX=/usr (the "package" preset does) for a
# package that installs where Debian's packages go.

# The programs live beside their libraries and plug-ins; links in the bin
# folder put them on the path. The links are relative, so that the tree
# works wherever it is unpacked.
file(RELATIVE_PATH FLARIONS_BIN_TO_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/flarions)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/bin)
foreach(program Flarions flarions-cli)
  file(CREATE_LINK ${FLARIONS_BIN_TO_PROGRAMS}/${program}
       ${CMAKE_BINARY_DIR}/generated/bin/${program} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/generated/bin/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flarions)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Flarions developers")
set(CPACK_PACKAGE_CONTACT "The Flarions developers <maintainers@flarions.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for real-time particle effects")
set(CPACK_PACKAGE_DESCRIPTION
    "Flarions builds scenes of particle effects, places them in a 3D view, edits their \
settings and key-framed curves, previews them live, saves them as .flarion documents \
and exports them through its plug-ins. flarions-cli does the same without a window.")
# The package installs where the build was configured to install, so that
# the paths the build writes into the desktop entry hold in the package.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The system libraries the binaries need, found by dpkg-shlibdeps; the
# project's own libraries are in the package and found beside the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${FLARIONS_BIN_DIR})
# Plug-ins of Qt's are loaded at run time, so dpkg-shlibdeps does not see
# them: the SVG image plug-in draws the icons. Mesa's drivers render where
# the machine has no GL driver of its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
