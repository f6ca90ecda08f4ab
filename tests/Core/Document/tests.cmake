# The document and dispatch tests copy the built database template.
add_dependencies(test_Core_Document tvdb_template)
# The whole path from the SIM to the database runs against the simulator.
target_link_libraries(test_Core_Document PRIVATE tavrin_modemsim)
target_include_directories(test_Core_Document PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../DataExchange)
