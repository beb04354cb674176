# Install rules and the Debian package.
#
# The program folder goes as built to <prefix>/lib/zo2 (ZO_INSTALL_DIR): every
# program, library and plug-in that the build puts under build/bin, at the
# same place relative to the folder, so the relative RPATHs ($ORIGIN) and the
# plug-in folders beside the program keep working. <prefix>/bin/zo2 is a
# relative symbolic link to the program; the desktop entry, the AppStream
# metainfo, the icons and the manual page go where the desktop looks for them.
include(GNUInstallDirs)
set(ZO_INSTALL_DIR "lib/zo2" CACHE STRING "The program folder, relative to the install prefix")
set(ZO_APP_ID "org.example.zo2")
set(ZO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZO_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)

function(_zo_targets_below dir skip out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${sub}")
    if(NOT name IN_LIST skip)
      _zo_targets_below("${sub}" "${skip}" more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Installs every target whose output lands in the program folder, with a
# plug-in's help text beside it; the source folders named (tests and the
# like, which may build into it too) are left out. Call it last.
function(zo_install_program_folder)
  _zo_targets_below("${CMAKE_SOURCE_DIR}" "${ARGN}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(out ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      get_target_property(out ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(NOT out)
      continue()
    endif()
    cmake_path(IS_PREFIX ZO_PROGRAM_DIR "${out}" NORMALIZE inside)
    if(NOT inside)
      continue()
    endif()
    file(RELATIVE_PATH sub "${ZO_PROGRAM_DIR}" "${out}")
    set(dest "${ZO_INSTALL_DIR}")
    if(sub)
      string(APPEND dest "/${sub}")
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION "${dest}" LIBRARY DESTINATION "${dest}")
    if(type STREQUAL "MODULE_LIBRARY" AND EXISTS "${out}/${target}.Txt")
      install(FILES "${out}/${target}.Txt" DESTINATION "${dest}")
      if(EXISTS "${out}/${target}_en.Txt")
        install(FILES "${out}/${target}_en.Txt" DESTINATION "${dest}")
      endif()
    endif()
  endforeach()
endfunction()

# A file compressed as Debian wants it (best compression, no name or time).
function(_zo_gzip source target)
  execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

function(zo_install_desktop_files)
  file(MAKE_DIRECTORY "${ZO_PACKAGING_BUILD}")

  # The command on the path.
  file(RELATIVE_PATH link "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${ZO_INSTALL_DIR}/ZO2")
  file(CREATE_LINK "${link}" "${ZO_PACKAGING_BUILD}/zo2" SYMBOLIC)
  install(FILES "${ZO_PACKAGING_BUILD}/zo2" DESTINATION "${CMAKE_INSTALL_BINDIR}")

  install(FILES "${ZO_PACKAGING}/${ZO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${ZO_PACKAGING}/${ZO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  foreach(size 16 32 48 64 128 256)
    install(FILES "${CMAKE_SOURCE_DIR}/app/icons/zo2-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "zo2.png")
  endforeach()
  install(FILES "${CMAKE_SOURCE_DIR}/app/icons/zo2.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "zo2.svg")

  # The program's files known by the file manager, each shown with the
  # program's icon.
  install(FILES "${ZO_PACKAGING}/${ZO_APP_ID}.mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
          RENAME "${ZO_APP_ID}.xml")
  foreach(kind simulation universe dna)
    foreach(size 16 32 48 64 128 256)
      install(FILES "${CMAKE_SOURCE_DIR}/app/icons/zo2-${size}.png"
              DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes"
              RENAME "application-x-zo2-${kind}.png")
    endforeach()
    install(FILES "${CMAKE_SOURCE_DIR}/app/icons/zo2.svg"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes"
            RENAME "application-x-zo2-${kind}.svg")
  endforeach()

  _zo_gzip("${ZO_PACKAGING}/zo2.1" "${ZO_PACKAGING_BUILD}/zo2.1.gz")
  install(FILES "${ZO_PACKAGING_BUILD}/zo2.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

  _zo_gzip("${ZO_PACKAGING}/changelog" "${ZO_PACKAGING_BUILD}/changelog.gz")
  install(FILES "${ZO_PACKAGING}/copyright" "${ZO_PACKAGING_BUILD}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/zo2")
  install(FILES "${ZO_PACKAGING}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
          RENAME zo2)
endfunction()

# cpack -G DEB (run in the build folder) makes zo2_<version>_<arch>.deb from
# the install rules above, stripped, with its dependencies from dpkg-shlibdeps.
macro(zo_debian_package)
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGE_NAME "zo2")
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGE_VENDOR "ZO2")
  set(CPACK_PACKAGE_CONTACT "Seed fccdbc3c maintainers <maintainers@users.noreply.c-seed-fccdbc3c.example>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "artificial-life workbench with evolving creatures")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ZO2 builds a small two-dimensional arena, fills it with creatures whose
genomes encode networks of logic cells and with plug-ins (senses, objects
and laws), and lets the population evolve cycle after cycle. Its interface
is in Italian or English, as the user chooses.
.
The same program runs a world without a window (zo2 --headless) for long
runs, scripts and clusters.")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
  set(CPACK_DEBIAN_PACKAGE_SECTION "science")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's own dialog texts in the chosen language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
  include(CPack)
endmacro()
