# The database template TVDB.dat, made from schema.sql in the build tree.
# The program ships it; a new database is a copy of it.
set(TAVRIN_TEMPLATE_DATABASE ${CMAKE_BINARY_DIR}/TVDB.dat)
add_custom_command(OUTPUT ${TAVRIN_TEMPLATE_DATABASE}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_template> ${CMAKE_CURRENT_LIST_DIR}/schema.sql ${TAVRIN_TEMPLATE_DATABASE}
  DEPENDS make_template ${CMAKE_CURRENT_LIST_DIR}/schema.sql
  COMMENT "Making the database template TVDB.dat"
  VERBATIM)
add_custom_target(tvdb_template ALL DEPENDS ${TAVRIN_TEMPLATE_DATABASE})
