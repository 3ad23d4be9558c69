# The record reader's fuzz target. A fuzz build makes the libFuzzer program; a normal build
# makes a replay program from the same source and runs the committed corpus as a test.
if(ZORVIK_FUZZ)
    set(ZORVIK_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
    # libFuzzer learns only from instrumented code, so the library under test needs coverage too.
    # Other fuzz targets may add the same; add it once.
    get_target_property(zorvik_core_options zorvik_core COMPILE_OPTIONS)
    if(NOT "${zorvik_core_options}" MATCHES "fuzzer-no-link")
        target_compile_options(zorvik_core PRIVATE -fsanitize=fuzzer-no-link ${ZORVIK_FUZZ_SANITIZERS})
    endif()

    add_executable(record_reader_fuzz record_reader_fuzz.cpp)
    target_compile_options(record_reader_fuzz PRIVATE -fsanitize=fuzzer ${ZORVIK_FUZZ_SANITIZERS})
    target_link_options(record_reader_fuzz PRIVATE -fsanitize=fuzzer ${ZORVIK_FUZZ_SANITIZERS})
    target_link_libraries(record_reader_fuzz PRIVATE zorvik_core)
else()
    add_executable(record_reader_replay record_reader_fuzz.cpp)
    target_compile_definitions(record_reader_replay PRIVATE ZORVIK_CORPUS_REPLAY)
    target_link_libraries(record_reader_replay PRIVATE zorvik_core)
    add_test(NAME RecordReaderCorpusReplay
             COMMAND record_reader_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/record_reader)
endif()
