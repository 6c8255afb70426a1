# Installing and packaging: the programs, their manual pages, README and licence, and the Debian
# and tarball packages made by `cpack -G DEB` and `cpack -G TGZ` in the build folder; for Windows
# the zip made by `cpack -G ZIP`.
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

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence as Debian's machine-readable copyright file.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian-copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME copyright)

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

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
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
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

include(CPack)
