# The skins a start shows are painted once at build time, so that the program
# draws no text (and loads no fonts) before its first frame: tools/bake_skins.cpp
# runs the program's own painter on Qt's offscreen platform and writes the
# pixels as a source of tl_host_qt. It is declared here rather than beside the
# library, whose folder holds that one target.
if(TARGET tl_host_qt)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  set(TL_HOST_QT_DIR ${PROJECT_SOURCE_DIR}/src/host/qt)
  add_executable(tl_skin_baker tools/bake_skins.cpp ${TL_HOST_QT_DIR}/skin_painter.cpp
                               ${TL_HOST_QT_DIR}/keypad_tables.cpp)
  target_include_directories(tl_skin_baker PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tl_skin_baker PRIVATE Qt6::Gui)
  tl_warnings(tl_skin_baker)
  set(TL_SKIN_PIXELS ${PROJECT_BINARY_DIR}/src/host/qt/skin_pixels.cpp)
  add_custom_command(
    OUTPUT ${TL_SKIN_PIXELS}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tl_skin_baker> ${TL_SKIN_PIXELS}
    DEPENDS tl_skin_baker
    COMMENT "Painting the keypad skins"
    VERBATIM)
  add_custom_target(tl_skin_pixels DEPENDS ${TL_SKIN_PIXELS})
  set_source_files_properties(${TL_SKIN_PIXELS} TARGET_DIRECTORY tl_host_qt PROPERTIES
                              GENERATED ON SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(tl_host_qt PRIVATE ${TL_SKIN_PIXELS})
  add_dependencies(tl_host_qt tl_skin_pixels)
endif()
