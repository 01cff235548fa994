# References nobody here wrote: GnuCOBOL's programs write records of the test copybooks and
# DISPLAY every field, and fields GnuCOBOL cannot write are built from their definitions.
# Included by this folder's CMakeLists.txt.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME RecordsHandMadeFields
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/hand_made_fields.py
                 $<TARGET_FILE:tavrel-cli>)

find_program(TAVREL_COBC cobc)
if(TAVREL_COBC)
  set(records_cobol ${CMAKE_CURRENT_SOURCE_DIR}/cobol)
  set(records_copybooks ${CMAKE_CURRENT_SOURCE_DIR}/copybooks)
  file(GLOB records_cobol_support CONFIGURE_DEPENDS ${records_cobol}/*.cpy)
  set(records_programs)
  set(records_cases)
  # No insertion zeros (99/99B00) here: GnuCOBOL de-edits "12/34 00" to 123400, taking the
  # picture's 0s as digits; this program reads 1234 (tests/convert/test_text_fields.cpp).
  foreach(name numeric customer orders aligned segments segments_longer)
    # Built twice: GnuCOBOL's own trailing sign, and the overpunch letters of -fsign=EBCDIC.
    set(plain ${CMAKE_CURRENT_BINARY_DIR}/cobol_${name})
    set(ebcdic ${CMAKE_CURRENT_BINARY_DIR}/cobol_${name}_ebcdic_sign)
    add_custom_command(
      OUTPUT ${plain} ${ebcdic}
      COMMAND ${TAVREL_COBC} -x -std=ibm -I ${records_cobol} -I ${records_copybooks}
              -o ${plain} ${records_cobol}/${name}.cob
      COMMAND ${TAVREL_COBC} -x -std=ibm -fsign=EBCDIC -I ${records_cobol} -I ${records_copybooks}
              -o ${ebcdic} ${records_cobol}/${name}.cob
      DEPENDS ${records_cobol}/${name}.cob ${records_copybooks}/${name}.cpy ${records_cobol_support}
      COMMENT "Building the GnuCOBOL writer of ${name}.cpy"
      VERBATIM)
    list(APPEND records_programs ${plain} ${ebcdic})
    set(records_case_${name} ${name}:${plain}:${ebcdic})
    # Files of several record types are read with their own options, below.
    if(NOT name MATCHES "^segments")
      list(APPEND records_cases ${records_case_${name}})
    endif()
  endforeach()
  add_custom_target(tavrel_records_cobol ALL DEPENDS ${records_programs})
  # COPY and REPLACING: the layout read with the members equals that of cobc -E's expansion.
  add_test(NAME RecordsCopyAgainstCobcE
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/copy_check.py
                   $<TARGET_FILE:tavrel-cli> ${TAVREL_COBC} ${CMAKE_CURRENT_SOURCE_DIR}/copy)
  add_test(NAME RecordsAgainstGnuCobol
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/cobol_records.py
                   $<TARGET_FILE:tavrel-cli> ${records_copybooks} ${records_cases})
  # A file of header, detail and trailer records, each read in its own view.
  add_test(NAME RecordsSegmentsAgainstGnuCobol
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/cobol_segments.py
                   $<TARGET_FILE:tavrel-cli> ${records_copybooks} ${records_case_segments}
                   DETAIL-BODY --segment-field REC-TYPE --segment HD=HEADER-BODY
                   --segment DT=DETAIL-BODY --segment TR=TRAILER-BODY)
  # Segments told apart by a number, the second longer than the first it redefines.
  add_test(NAME RecordsLongerSegmentsAgainstGnuCobol
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/cobol_segments.py
                   $<TARGET_FILE:tavrel-cli> ${records_copybooks} ${records_case_segments_longer}
                   EMPLOYEE --segment-field SEGMENT-ID --segment 1=COMPANY --segment 0002=EMPLOYEE
                   --segment-default CONTACT)
  # The same records loaded into PostgreSQL (a server of the test's own, on a Unix socket) and
  # SQLite through --csv into tables made by --schema, and compared there; the files of several
  # record types into a table a view.
  set(records_table_cases
      ${records_cases}
      --segments ${records_case_segments} --segment-field REC-TYPE --segment HD=HEADER-BODY
      --segment DT=DETAIL-BODY --segment TR=TRAILER-BODY
      --segments ${records_case_segments_longer} --segment-field SEGMENT-ID --segment 1=COMPANY
      --segment 0002=EMPLOYEE --segment-default CONTACT)
  foreach(engine postgresql sqlite)
    add_test(NAME RecordsLoadedInto_${engine}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/table_loads.py ${engine}
                     $<TARGET_FILE:tavrel-cli> ${records_copybooks} ${records_table_cases})
    set_tests_properties(RecordsLoadedInto_${engine} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
  # The same records' JSON Lines valid under the JSON Schema of --schema json.
  add_test(NAME RecordsJsonLinesMatchTheirSchema
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/json_schema_check.py
                   $<TARGET_FILE:tavrel-cli> ${records_copybooks} ${records_table_cases})
  set_tests_properties(RecordsJsonLinesMatchTheirSchema PROPERTIES SKIP_RETURN_CODE 77)
else()
  message(STATUS "cobc not found: the records comparison with GnuCOBOL will be skipped")
endif()

# The parts of a file over Dask's workers and GNU parallel: joined, they are one process's
# output. Debian's python3-distributed runs on the system's python3, which the presets choose
# (Python3_ROOT_DIR=/usr).
foreach(engine dask parallel)
  add_test(NAME RecordsPartsThrough_${engine}
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/parts_check.py ${engine}
                   $<TARGET_FILE:tavrel-cli> ${CMAKE_SOURCE_DIR}/bench/records/generate.py
                   ${CMAKE_SOURCE_DIR}/docs/examples/accounts.cpy)
  set_tests_properties(RecordsPartsThrough_${engine} PROPERTIES SKIP_RETURN_CODE 77
                                                       RESOURCE_LOCK dask_scheduler_port)
endforeach()

# The throughput benchmark kept working: 1 MB, one run, the Python decoder's output compared.
add_test(NAME RecordsThroughputSmoke
         COMMAND bash ${CMAKE_SOURCE_DIR}/bench/records_throughput.sh --smoke $<TARGET_FILE:tavrel-cli>)
set_tests_properties(RecordsThroughputSmoke PROPERTIES ENVIRONMENT PYTHON=${Python3_EXECUTABLE})

# pandas reads the CSV with its decimals exact, as docs/records-to-tables.md shows.
add_test(NAME RecordsPandasDecimals
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/pandas_decimals.py
                 $<TARGET_FILE:tavrel-cli> ${CMAKE_SOURCE_DIR}/docs/examples/accounts.cpy
                 ${CMAKE_SOURCE_DIR}/docs/examples/accounts.dat)
set_tests_properties(RecordsPandasDecimals PROPERTIES SKIP_RETURN_CODE 77)
