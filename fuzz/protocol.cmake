# The protocol engine's fuzz target. A fuzz build makes the libFuzzer program; a normal build
# makes a replay program from the same source and runs the committed corpus as a test.
if(ZORVIK_FUZZ)
    set(ZORVIK_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
    # libFuzzer learns only from instrumented code, so the library under test needs coverage too.
    get_target_property(zorvik_core_options zorvik_core COMPILE_OPTIONS)
    if(NOT "${zorvik_core_options}" MATCHES "fuzzer-no-link")
        target_compile_options(zorvik_core PRIVATE -fsanitize=fuzzer-no-link ${ZORVIK_FUZZ_SANITIZERS})
    endif()
    # The executable links the instrumented library too, so it needs the sanitizer runtimes.
    target_link_options(pbrain-zorvik PRIVATE ${ZORVIK_FUZZ_SANITIZERS})

    add_executable(protocol_fuzz protocol_fuzz.cpp)
    target_compile_options(protocol_fuzz PRIVATE -fsanitize=fuzzer ${ZORVIK_FUZZ_SANITIZERS})
    target_link_options(protocol_fuzz PRIVATE -fsanitize=fuzzer ${ZORVIK_FUZZ_SANITIZERS})
    target_link_libraries(protocol_fuzz PRIVATE zorvik_core)
else()
    add_executable(protocol_replay protocol_fuzz.cpp)
    target_compile_definitions(protocol_replay PRIVATE ZORVIK_CORPUS_REPLAY)
    target_link_libraries(protocol_replay PRIVATE zorvik_core)
    add_test(NAME ProtocolCorpusReplay COMMAND protocol_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/protocol)
endif()
