# Builds the Debian package of a build folder, unpacks it into a scratch
# root and checks it as an installation would use it: every part is there,
# the programs start from the root's bin folder and tell their version, and
# the desktop entry names a program inside the package.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DVERSION=<x.y.z>
#         -DPREFIX=<install prefix> -DLIBDIR=<lib dir below it> -P package_smoke_test.cmake

foreach(variable CPACK BUILD_DIR WORK_DIR VERSION PREFIX LIBDIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/out ${WORK_DIR}/root)
# gzip: the test's package is only unpacked again; xz is for the real one.
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/out
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip)
file(GLOB packages ${WORK_DIR}/out/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${packages}")
endif()

run(dpkg-deb --field ${packages} Package Version Depends Section)
foreach(expected "Package: flarions" "Version: ${VERSION}-1" "Section: graphics" "libqt6widgets6"
                 "libqt6svg6")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's control lacks '${expected}':\n${output}")
  endif()
endforeach()

run(dpkg-deb -x ${packages} ${WORK_DIR}/root)
set(root ${WORK_DIR}/root${PREFIX})
set(programs ${root}/${LIBDIR}/flarions)
foreach(part bin/Flarions bin/flarions-cli ${LIBDIR}/flarions/Flarions ${LIBDIR}/flarions/flarions-cli
             ${LIBDIR}/flarions/libFlarx.so ${LIBDIR}/flarions/libAttrview.so
             ${LIBDIR}/flarions/Plugins/RailixFx.so ${LIBDIR}/flarions/Textures/steam.tga
             ${LIBDIR}/flarions/Textures/smoke.tga ${LIBDIR}/flarions/Textures/spark.tga
             share/applications/flarions.desktop share/icons/hicolor/scalable/apps/flarions.svg
             share/mime/packages/flarions.xml)
  if(NOT EXISTS ${root}/${part})
    message(FATAL_ERROR "the package lacks ${PREFIX}/${part}")
  endif()
endforeach()
if(NOT IS_SYMLINK ${root}/bin/Flarions)
  message(FATAL_ERROR "${PREFIX}/bin/Flarions is no link")
endif()

# From the unpacked root's own bin folder: the links lead to the programs,
# which find their libraries beside themselves, not in the build.
run(${root}/bin/Flarions --version)
if(NOT output STREQUAL "Flarions ${VERSION}\n")
  message(FATAL_ERROR "Flarions --version said '${output}'")
endif()
run(${root}/bin/flarions-cli --version)
if(NOT output STREQUAL "flarions-cli ${VERSION}\n")
  message(FATAL_ERROR "flarions-cli --version said '${output}'")
endif()
run(ldd ${programs}/Flarions)
string(FIND "${output}" "${BUILD_DIR}/bin/" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed program loads libraries from the build:\n${output}")
endif()

file(READ ${root}/share/applications/flarions.desktop desktop)
if(NOT desktop MATCHES "\nExec=\"${PREFIX}/${LIBDIR}/flarions/Flarions\" %f")
  message(FATAL_ERROR "the desktop entry does not start the packaged program:\n${desktop}")
endif()
file(READ ${root}/share/mime/packages/flarions.xml mime)
if(NOT mime MATCHES "application/x-flarion" OR NOT mime MATCHES "\\*\\.flarion")
  message(FATAL_ERROR "the document type is not declared:\n${mime}")
endif()
message(STATUS "${packages}: complete; the programs start from ${WORK_DIR}/root")
