# Run by CPack on the staged files before each Windows package is made: signs the program when a
# certificate is given.
if(DEFINED ENV{TYUPALKA_SIGN_CERT})
    file(GLOB_RECURSE programs ${CPACK_TEMPORARY_DIRECTORY}/tyupalka.exe)
    foreach(program IN LISTS programs)
        execute_process(COMMAND ${CPACK_TYUPALKA_SIGN} ${program} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
