# Read by cpack for each package it makes, with CPACK_GENERATOR naming that package's kind. The
# .deb is made of chosen install components (cmake/packaging.cmake), all in the one package: the
# default one and the Debian changelog, without LICENSE, since the copyright file is its licence.
# Every other package has what `cmake --install` installs.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL Unspecified debian)
endif()
