# The graph pages read a copy of the built database template.
add_dependencies(test_Core_GraphPane tvdb_template)
