# The Windows zip, made by `cpack -G ZIP` in a build folder cross-built with mingw-w64.cmake:
# velkor-VERSION-win64.zip holds one folder with the two programs, the README and the licence,
# and the manual pages rendered as plain text for people without `man`. Every text file has
# CR LF line breaks, as Windows programs expect.

install(TARGETS velkor velkor-progress RUNTIME DESTINATION .)

find_program(VELKOR_GROFF groff REQUIRED)
find_program(VELKOR_COL col REQUIRED)
set(VELKOR_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake)
set(VELKOR_WINDOWS_TEXTS)

# Each man/NAME.SECTION page becomes NAME.txt.
file(GLOB VELKOR_MANUAL_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.[1-9])
foreach(page ${VELKOR_MANUAL_PAGES})
  get_filename_component(pageName ${page} NAME_WLE)
  set(text ${PROJECT_BINARY_DIR}/windows/${pageName}.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DMODE=manual -DINPUT=${page} -DOUTPUT=${text}
            -DGROFF=${VELKOR_GROFF} -DCOL=${VELKOR_COL} -P ${VELKOR_TEXT_SCRIPT}
    DEPENDS ${page} ${VELKOR_TEXT_SCRIPT}
    COMMENT "Rendering manual page ${pageName} as text"
    VERBATIM)
  list(APPEND VELKOR_WINDOWS_TEXTS ${text})
endforeach()

foreach(document README.md LICENSE)
  get_filename_component(documentName ${document} NAME_WLE)
  set(text ${PROJECT_BINARY_DIR}/windows/${documentName}.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DMODE=copy -DINPUT=${PROJECT_SOURCE_DIR}/${document}
            -DOUTPUT=${text} -P ${VELKOR_TEXT_SCRIPT}
    DEPENDS ${PROJECT_SOURCE_DIR}/${document} ${VELKOR_TEXT_SCRIPT}
    COMMENT "Writing ${documentName}.txt with CR LF line breaks"
    VERBATIM)
  list(APPEND VELKOR_WINDOWS_TEXTS ${text})
endforeach()

add_custom_target(velkor_windows_texts ALL DEPENDS ${VELKOR_WINDOWS_TEXTS})
install(FILES ${VELKOR_WINDOWS_TEXTS} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "velkor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drill in adding and subtracting fractions and mixed numbers")
set(CPACK_PACKAGE_FILE_NAME velkor-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
