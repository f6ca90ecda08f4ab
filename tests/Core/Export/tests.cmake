# The export tests copy the built database template.
add_dependencies(test_Core_Export tvdb_template)
