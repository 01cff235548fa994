# Run by CPack on the staged files: Debian's own packages drop the compiler's .comment note
# from their executables, as dh_strip does, and lintian asks the same of ours.
file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS staged_programs)
  execute_process(COMMAND "${CPACK_TAVREL_OBJCOPY}" --remove-section=.comment "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
