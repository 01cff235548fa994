# Hardening of optimised builds with GCC: position-independent executables, full RELRO (relocations
# read-only after start-up, all symbols bound at once), the stack protector on functions with
# arrays or address-taken locals, and the fortified libc calls (which need optimisation). The
# sanitizer and fuzz builds bring their own instrumentation and go without.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TAVREL_SANITIZE AND NOT TAVREL_FUZZ)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  set(TAVREL_OPTIMISED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options(
    "$<${TAVREL_OPTIMISED}:-fstack-protector-strong>"
    # A toolchain that already defines it would warn about the redefinition.
    "$<${TAVREL_OPTIMISED}:-U_FORTIFY_SOURCE>"
    "$<${TAVREL_OPTIMISED}:-D_FORTIFY_SOURCE=2>")
  add_link_options("$<${TAVREL_OPTIMISED}:LINKER:-z,relro,-z,now>")
endif()
