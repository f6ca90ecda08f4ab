# The fuzz targets, built with clang and libFuzzer in a build of their own
# (TAVRIN_FUZZ=ON): Core, the modem simulator and these programs, nothing
# else. Only Core is instrumented for coverage: the simulator plays the modem
# and is not what is fuzzed.
target_compile_options(tavrin_core PRIVATE -fsanitize=fuzzer-no-link)
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/modemsim ${CMAKE_BINARY_DIR}/tools/modemsim)

# The SMS decoder and every report parser, over arbitrary received texts.
add_executable(sms_parsing_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/SmsParsingFuzz.cpp)
target_compile_options(sms_parsing_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(sms_parsing_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(sms_parsing_fuzz PRIVATE tavrin_core)

# The modem worker over the simulator's line, under scripted faults.
add_executable(modem_worker_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/ModemWorkerFuzz.cpp)
target_compile_options(modem_worker_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(modem_worker_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(modem_worker_fuzz PRIVATE tavrin_core tavrin_modemsim)
