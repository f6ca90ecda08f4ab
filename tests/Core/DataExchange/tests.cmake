# The modem tests drive the simulator in-process.
target_link_libraries(test_Core_DataExchange PRIVATE tavrin_modemsim)
