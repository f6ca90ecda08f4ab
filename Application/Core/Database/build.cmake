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

# The program carries the template as a resource, so that it can put it into
# an installation folder that lacks it (as an installer would have).
set(TAVRIN_TEMPLATE_QRC ${CMAKE_BINARY_DIR}/template.qrc)
file(CONFIGURE OUTPUT ${TAVRIN_TEMPLATE_QRC} CONTENT
  "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/template\">\n    <file>TVDB.dat</file>\n</qresource>\n</RCC>\n")
set(TAVRIN_TEMPLATE_RESOURCE ${CMAKE_BINARY_DIR}/qrc_template.cpp)
add_custom_command(OUTPUT ${TAVRIN_TEMPLATE_RESOURCE}
  COMMAND Qt6::rcc --name shipped_template --output ${TAVRIN_TEMPLATE_RESOURCE} ${TAVRIN_TEMPLATE_QRC}
  DEPENDS ${TAVRIN_TEMPLATE_QRC} ${TAVRIN_TEMPLATE_DATABASE}
  COMMENT "Embedding the database template"
  VERBATIM)
set_source_files_properties(${TAVRIN_TEMPLATE_RESOURCE} PROPERTIES GENERATED ON SKIP_AUTOGEN ON)
target_sources(tavrin_core PRIVATE ${TAVRIN_TEMPLATE_RESOURCE})
