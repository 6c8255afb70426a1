# Writes a text file for people on Windows, with CR LF line breaks: a manual page rendered as
# plain text (MODE=manual: groff -man -Tascii, overstrikes removed by col), or any text file as
# it is (MODE=copy). Run as cmake -DMODE=... -DINPUT=... -DOUTPUT=... [-DGROFF=... -DCOL=...] -P
if(MODE STREQUAL "manual")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${GROFF} -man -Tascii -P-c -rLL=78n ${INPUT}
    COMMAND ${COL} -bx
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
