# The start-up tests copy the built database template.
add_dependencies(test_Core_Application tvdb_template)
