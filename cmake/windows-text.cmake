# Writes a text file for people on Windows, in UTF-8 with CR LF line breaks: a manual page
# rendered as plain text (MODE=manual: groff -man -Tutf8, overstrikes removed by col), whose
# names such as Zoë keep their letters, or any text file as it is (MODE=copy). Run as
# cmake -DMODE=... -DINPUT=... -DOUTPUT=... [-DGROFF=... -DCOL=...] -P
if(MODE STREQUAL "manual")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${GROFF} -man -Tutf8 -P-c -rLL=78n ${INPUT}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${COL} -bx
    OUTPUT_VARIABLE text
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not render ${INPUT}: ${failed}")
  endif()
else()
  file(READ ${INPUT} text)
  string(REPLACE "\r\n" "\n" text "${text}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
