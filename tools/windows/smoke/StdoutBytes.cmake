# Runs PROGRAM (with the emulator, when cross-compiling) and compares the bytes it writes to
# standard output with EXPECTED, given in hex:
#   cmake -DEMULATOR=... -DPROGRAM=... -DARGS=... -DEXPECTED=0a1a... -DOUT=file -P StdoutBytes.cmake
# EMULATOR and ARGS are lists with | between their items.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} ended with ${status}")
endif()
file(READ ${OUT} bytes HEX)
if(NOT bytes STREQUAL EXPECTED)
  message(FATAL_ERROR "standard output: ${bytes}, expected ${EXPECTED}")
endif()
