# The modem tests drive the simulator in-process.
target_link_libraries(test_Core_DataExchange PRIVATE tavrin_modemsim)
# ...and the modemsim program as the end-to-end runs use it.
add_dependencies(test_Core_DataExchange modemsim)
target_compile_definitions(test_Core_DataExchange PRIVATE MODEMSIM_PROGRAM="$<TARGET_FILE:modemsim>")
# The import tests copy the built database template.
add_dependencies(test_Core_DataExchange tvdb_template)
