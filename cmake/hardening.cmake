# The hardening flags that Debian builds its packages with, for every target of a Linux build
# (the programs, the tests, the benchmarks and the I/O floor alike, so that measurements compare
# like with like): position-independent executables, relocations made read-only and bound at
# start (RELRO, BIND_NOW), glibc's checked string and printf functions (_FORTIFY_SOURCE), stack
# canaries, stack clash probes and control-flow protection (CET). `hardening-check` and lintian
# look for each of them in the .deb (.ci/package checks both).
# Included from the top CMakeLists.txt before any target is defined.

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
# Stack clash probes and CET exist for some processors only (CET for x86).
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fstack-clash-protection VELKOR_HAS_STACK_CLASH_PROTECTION)
if(VELKOR_HAS_STACK_CLASH_PROTECTION)
  add_compile_options(-fstack-clash-protection)
endif()
check_cxx_compiler_flag(-fcf-protection VELKOR_HAS_CF_PROTECTION)
if(VELKOR_HAS_CF_PROTECTION)
  add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# glibc checks buffer sizes only in optimised code, and some of its versions warn (an error under
# -Werror) when _FORTIFY_SOURCE meets -O0: so only in the optimised build types. The sanitizers
# check every access themselves, and glibc's checked functions would hide accesses from them.
if(NOT VELKOR_SANITIZE AND NOT VELKOR_FUZZ)
  set(velkorOptimised
      $<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>)
  add_compile_options($<${velkorOptimised}:-U_FORTIFY_SOURCE>
                      $<${velkorOptimised}:-D_FORTIFY_SOURCE=2>)
endif()
