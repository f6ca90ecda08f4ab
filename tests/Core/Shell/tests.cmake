# The document tests copy the built database template.
add_dependencies(test_Core_Shell tvdb_template)
