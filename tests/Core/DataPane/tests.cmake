# The data pane's row and command tests copy the built database template.
add_dependencies(test_Core_DataPane tvdb_template)
