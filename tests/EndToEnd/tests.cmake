# The whole program against the modem simulator: test_EndToEnd runs the real
# tavrin (offscreen) with a temporary settings folder and a fresh database.
if(TARGET test_EndToEnd)
  target_link_libraries(test_EndToEnd PRIVATE tavrin_modemsim Qt6::Sql)
  add_dependencies(test_EndToEnd tavrin tvdb_template)
  target_compile_definitions(test_EndToEnd PRIVATE
    TAVRIN_EXECUTABLE="$<TARGET_FILE:tavrin>")
endif()
