# The database tests copy the built template.
add_dependencies(test_Core_Database tvdb_template)
