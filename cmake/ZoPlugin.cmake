# zo_add_plugin(NAME <library name> KIND object|sense|law CLASS <C++ class> HEADER <header>
#               SOURCES <files...> [LINKS <targets...>] [HELP <file>] [OUTPUT_DIR <dir>]
#               [FACTORY_CLASS_NAME <name>] [IID <interface id>])
#
# Builds a plug-in library named exactly <library name> + the platform suffix (no
# "lib" prefix) into its kind's folder of the program, with a generated factory
# that creates CLASS when asked for "<library name>.ZoExt". HELP is copied beside
# it as "<library name>.Txt", and its English text "<help>_en.Txt", when there is
# one, as "<library name>_en.Txt". The last three options exist for test libraries.
set(ZO_PLUGIN_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/templates)

function(zo_add_plugin)
  cmake_parse_arguments(P "" "NAME;KIND;CLASS;HEADER;HELP;OUTPUT_DIR;FACTORY_CLASS_NAME;IID"
                        "SOURCES;LINKS" ${ARGN})
  if(P_KIND STREQUAL "object")
    set(contract EstOggetti)
    set(member object)
    set(dir "${ZO_OBJECTS_DIR}")
  elseif(P_KIND STREQUAL "sense")
    set(contract EstSensi)
    set(member sense)
    set(dir "${ZO_SENSES_DIR}")
  elseif(P_KIND STREQUAL "law")
    set(contract EstLeggi)
    set(member law)
    set(dir "${ZO_LAWS_DIR}")
  else()
    message(FATAL_ERROR "zo_add_plugin: unknown KIND '${P_KIND}'")
  endif()
  if(P_OUTPUT_DIR)
    set(dir "${P_OUTPUT_DIR}")
  else()
    # The libraries of the program folder, for those that load them all.
    set_property(GLOBAL APPEND PROPERTY ZO_PROGRAM_PLUGINS ${P_NAME})
  endif()
  if(NOT P_FACTORY_CLASS_NAME)
    set(P_FACTORY_CLASS_NAME "${P_NAME}.ZoExt")
  endif()
  if(NOT P_IID)
    set(P_IID "ZoExtFactory_iid")
  else()
    set(P_IID "\"${P_IID}\"")
  endif()

  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_factory)
  set(ZO_NAME ${P_NAME})
  set(ZO_KIND ${P_KIND})
  set(ZO_CLASS ${P_CLASS})
  # The generated factory includes the class's header by its full path.
  get_filename_component(ZO_HEADER ${P_HEADER} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(ZO_MEMBER ${member})
  set(ZO_FACTORY_CLASS_NAME ${P_FACTORY_CLASS_NAME})
  set(ZO_IID ${P_IID})
  configure_file(${ZO_PLUGIN_TEMPLATES}/factory.cpp.in ${gen}/${P_NAME}_factory.cpp @ONLY)
  configure_file(${ZO_PLUGIN_TEMPLATES}/plugin.json.in ${gen}/${P_NAME}.json @ONLY)

  add_library(${P_NAME} MODULE ${P_SOURCES} ${gen}/${P_NAME}_factory.cpp)
  set_target_properties(${P_NAME} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${dir}"
    AUTORCC ON
    INSTALL_RPATH "$ORIGIN/.."
    BUILD_RPATH "$ORIGIN/..")
  target_include_directories(${P_NAME} PRIVATE ${gen})
  target_link_libraries(${P_NAME} PRIVATE Qt6::Core ${contract} ${P_LINKS})
  if(P_HELP)
    configure_file(${P_HELP} "${dir}/${P_NAME}.Txt" COPYONLY)
    cmake_path(GET P_HELP STEM help_stem)
    cmake_path(GET P_HELP PARENT_PATH help_dir)
    cmake_path(ABSOLUTE_PATH help_dir BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    set(english "${help_dir}/${help_stem}_en.Txt")
    if(EXISTS "${english}")
      configure_file("${english}" "${dir}/${P_NAME}_en.Txt" COPYONLY)
    endif()
  endif()
endfunction()
