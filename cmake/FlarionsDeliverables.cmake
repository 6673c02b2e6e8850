# The four deliverables. Each takes its components' objects whole (linking
# <component>_objects), so every exported class ends up in the library that
# owns it; what they use from other components comes from the archives.

# Attrview: the property display library.
add_library(Attrview SHARED ${CMAKE_SOURCE_DIR}/attrview/module/attrview_module.cpp)
target_link_libraries(Attrview PRIVATE flarions_attrview_objects PUBLIC flarions_foundation)
if(FLARIONS_GUI)
  # Its headers are Qt widgets.
  target_link_libraries(Attrview PUBLIC Qt6::Widgets)
endif()
set_target_properties(Attrview PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")

# Flarx: effect runtime, key frames, persistence, rendering, selection, graph
# and value editors, and the OpenGL backend of the device layer (one copy of
# the device source for the programs, the facade and the plug-ins).
add_library(Flarx SHARED ${CMAKE_SOURCE_DIR}/runtime/module/flarx_module.cpp)
target_link_libraries(Flarx
  PRIVATE flarions_gfx_gl_objects flarions_runtime_core_objects flarions_effects_objects flarions_facade_objects
          flarions_keyframes_objects flarions_blocktext_objects
          flarions_persistence_properties_objects flarions_persistence_document_objects
          flarions_render_objects flarions_grid_objects flarions_selection_objects
          flarions_graph_objects
          flarions_editors_objects
  PUBLIC flarions_foundation Attrview)
if(FLARIONS_GUI)
  # Its dialogs; Qt stays out of the runtime core.
  target_link_libraries(Flarx PRIVATE flarions_runtime_qt_objects PUBLIC Qt6::Widgets)
endif()
set_target_properties(Flarx PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")

# RailixFx: the rail-simulator effects plug-in, loaded from Plugins/. It has
# its own copy of the block reader and writer for the game's config files.
add_library(RailixFx MODULE ${CMAKE_SOURCE_DIR}/railixfx/module/railixfx_module.cpp)
target_link_libraries(RailixFx PRIVATE flarions_railixfx_objects flarions_blocktext_objects
                                       flarions_foundation Flarx Attrview)
set_target_properties(RailixFx PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${FLARIONS_PLUGIN_DIR}
                                          BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN/..")
flarions_trusted_plugin(RailixFx)

# Flarions: the editor program.
add_executable(Flarions ${CMAKE_SOURCE_DIR}/editor/program/main.cpp)
target_link_libraries(Flarions PRIVATE flarions_editor_objects flarions_foundation Flarx Attrview)
set_target_properties(Flarions PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
# The program loads its plug-ins at run time, so building it builds them.
add_dependencies(Flarions RailixFx)

# flarions-cli: the command-line companion, beside the editor and loading
# the same plug-ins.
add_executable(flarions-cli ${CMAKE_SOURCE_DIR}/cli/program/main.cpp)
target_link_libraries(flarions-cli PRIVATE flarions_cli_objects Flarx)
set_target_properties(flarions-cli PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
add_dependencies(flarions-cli RailixFx)

include(GNUInstallDirs)
set(FLARIONS_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/flarions)
install(TARGETS Flarions flarions-cli Flarx Attrview RUNTIME DESTINATION ${FLARIONS_INSTALL_DIR}
        LIBRARY DESTINATION ${FLARIONS_INSTALL_DIR})
install(TARGETS RailixFx LIBRARY DESTINATION ${FLARIONS_INSTALL_DIR}/Plugins)
# The default particle textures of the plug-in's materials, beside the program.
list(TRANSFORM FLARIONS_DEFAULT_TEXTURE_NAMES PREPEND ${FLARIONS_DEFAULT_TEXTURES_DIR}/
     OUTPUT_VARIABLE FLARIONS_DEFAULT_TEXTURE_FILES)
install(FILES ${FLARIONS_DEFAULT_TEXTURE_FILES} DESTINATION ${FLARIONS_INSTALL_DIR}/Textures)

# Desktop integration: a menu entry that opens documents, the program's
# icon, and the document type, so that file managers open .flarion files
# with the editor.
set(FLARIONS_PROGRAM ${CMAKE_INSTALL_FULL_LIBDIR}/flarions/Flarions)
configure_file(${CMAKE_SOURCE_DIR}/editor/resources/flarions.desktop.in
               ${CMAKE_BINARY_DIR}/generated/flarions.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/flarions.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/editor/resources/icons/flarions.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/editor/resources/flarions-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME flarions.xml)
# Installing straight into the system (no DESTDIR staging) brings the
# desktop's databases up to date; packages do that in their own scripts.
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
    find_program(FLARIONS_UPDATE_MIME update-mime-database)
    if(FLARIONS_UPDATE_MIME)
      execute_process(COMMAND \${FLARIONS_UPDATE_MIME} \"${CMAKE_INSTALL_FULL_DATADIR}/mime\")
    endif()
    find_program(FLARIONS_UPDATE_DESKTOP update-desktop-database)
    if(FLARIONS_UPDATE_DESKTOP)
      execute_process(COMMAND \${FLARIONS_UPDATE_DESKTOP} \"${CMAKE_INSTALL_FULL_DATADIR}/applications\")
    endif()
  endif()")
