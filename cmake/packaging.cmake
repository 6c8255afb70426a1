# Installing and packaging: the programs, their manual pages, README and licence, and the Debian
# and tarball packages made by `cpack -G DEB` and `cpack -G TGZ` in the build folder; for Windows
# the zip made by `cpack -G ZIP`. The .deb holds what Debian's policy asks for: the licence as the
# copyright file alone, and a Debian changelog.
# Included at the end of the top CMakeLists.txt, after every program target is defined.

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging-windows.cmake)
  return()
endif()

include(GNUInstallDirs)

# --- Programs --------------------------------------------------------------------------------
set(VELKOR_PROGRAMS velkor)
if(TARGET velkor-progress)
  list(APPEND VELKOR_PROGRAMS velkor-progress)
endif()
install(TARGETS ${VELKOR_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# An install that strips the programs (cpack's, and `cmake --install --strip`) also drops the
# compiler's version notes, as Debian's dh_strip does.
if(CMAKE_STRIP)
  foreach(program ${VELKOR_PROGRAMS})
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
    string(APPEND installed "/$<TARGET_FILE_NAME:${program}>")
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"${installed}\" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"could not strip ${installed}\")
      endif()
    endif()")
  endforeach()
endif()

# --- Manual pages ----------------------------------------------------------------------------
# Every man/NAME.SECTION page is installed in share/man/manSECTION, compressed with `gzip -9n`
# as Debian keeps them (no name or time stamp inside, so the package is reproducible). Without
# gzip the pages are installed as they are; man reads both.
file(GLOB VELKOR_MANUAL_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.[1-9])
find_program(VELKOR_GZIP gzip)
set(VELKOR_BUILT_PAGES)
foreach(page ${VELKOR_MANUAL_PAGES})
  get_filename_component(pageName ${page} NAME)
  string(REGEX REPLACE ".*\\.([1-9])$" "\\1" section ${pageName})
  if(VELKOR_GZIP)
    set(builtPage ${PROJECT_BINARY_DIR}/man/${pageName}.gz)
    add_custom_command(OUTPUT ${builtPage}
      COMMAND ${CMAKE_COMMAND} -E copy ${page} ${PROJECT_BINARY_DIR}/man/${pageName}
      COMMAND ${VELKOR_GZIP} -9nf ${PROJECT_BINARY_DIR}/man/${pageName}
      DEPENDS ${page}
      COMMENT "Compressing manual page ${pageName}"
      VERBATIM)
    list(APPEND VELKOR_BUILT_PAGES ${builtPage})
    install(FILES ${builtPage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  else()
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endif()
endforeach()
add_custom_target(velkor_manual_pages ALL DEPENDS ${VELKOR_BUILT_PAGES})

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence as Debian's machine-readable copyright file, and as LICENSE everywhere but in the
# .deb, where the copyright file is the one licence (the `licence` component, left out below).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian-copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME copyright)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)

# --- Debian changelog ------------------------------------------------------------------------
# cmake/debian-changelog is the package's changelog, kept as Debian keeps one; its latest entry
# gives the package's Debian revision (1.0.0-1: upstream 1.0.0, revision 1) and must be for this
# project version. Installed, compressed, in the .deb alone (the `debian` component), with
# lintian's overrides.
set(VELKOR_DEBIAN_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian-changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELKOR_DEBIAN_CHANGELOG})
file(STRINGS ${VELKOR_DEBIAN_CHANGELOG} latestEntry LIMIT_COUNT 1)
if(NOT latestEntry MATCHES "^velkor \\(([^()]+)-([0-9][^()-]*)\\) ")
  message(FATAL_ERROR "${VELKOR_DEBIAN_CHANGELOG}: the first line names no version of velkor "
                      "with a Debian revision: ${latestEntry}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${VELKOR_DEBIAN_CHANGELOG}: the latest entry is for ${CMAKE_MATCH_1}, the "
                      "project is at ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}-1")
endif()
set(VELKOR_DEBIAN_REVISION ${CMAKE_MATCH_2})
if(VELKOR_GZIP)
  set(builtChangelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
  add_custom_command(OUTPUT ${builtChangelog}
    COMMAND ${CMAKE_COMMAND} -E copy ${VELKOR_DEBIAN_CHANGELOG}
            ${PROJECT_BINARY_DIR}/debian/changelog.Debian
    COMMAND ${VELKOR_GZIP} -9nf ${PROJECT_BINARY_DIR}/debian/changelog.Debian
    DEPENDS ${VELKOR_DEBIAN_CHANGELOG}
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  add_custom_target(velkor_debian_changelog ALL DEPENDS ${builtChangelog})
  install(FILES ${builtChangelog} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian
          EXCLUDE_FROM_ALL)
else()
  install(FILES ${VELKOR_DEBIAN_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME changelog.Debian COMPONENT debian EXCLUDE_FROM_ALL)
endif()
# What lintian is told to accept in the .deb, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian-lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velkor COMPONENT debian
        EXCLUDE_FROM_ALL)

# --- Packages --------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "velkor developers")
set(CPACK_PACKAGE_CONTACT "velkor developers <maintainers@velkor.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drill in adding and subtracting fractions and mixed numbers")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Which components each package holds: cmake/cpack-per-generator.cmake, read by cpack.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELKOR_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "velkor is a console drill for learners practising the addition and
subtraction of fractions and mixed numbers. The learner types a name and
works through rounds of ten random problems such as 1 1/2 + 2/3, each
answered on the same line as a mixed number in lowest terms and judged
at once.

At the end of every round velkor reports the times, the score, a letter
grade and a timed performance score, and appends the same facts to
records.txt in the working directory. The companion program
velkor-progress reads those records back and shows each learner's progress
over time as a table, CSV rows for spreadsheets or an SVG chart.")
# The library dependencies are worked out from the program when dpkg-shlibdeps is at hand.
find_program(VELKOR_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VELKOR_FILE file)
if(VELKOR_DPKG_SHLIBDEPS AND VELKOR_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # velkor-progress sorts names with ICU, whose package is named by its major version.
  string(REGEX MATCH "^[0-9]+" icuMajor "${ICU_VERSION}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libicu${icuMajor}, libutf8proc2")
endif()

include(CPack)
