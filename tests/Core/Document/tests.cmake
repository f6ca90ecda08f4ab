# The document and dispatch tests copy the built database template.
add_dependencies(test_Core_Document tvdb_template)
