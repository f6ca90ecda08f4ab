# The fuzz target of the SMS parsers, built with clang and libFuzzer in a
# build of its own (TAVRIN_FUZZ=ON): Core and this one program, nothing else.
target_compile_options(tavrin_core PRIVATE -fsanitize=fuzzer-no-link)
add_executable(sms_parsing_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/SmsParsingFuzz.cpp)
target_compile_options(sms_parsing_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(sms_parsing_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(sms_parsing_fuzz PRIVATE tavrin_core)
