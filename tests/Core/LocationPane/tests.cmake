# The tree's row tests copy the built database template.
add_dependencies(test_Core_LocationPane tvdb_template)
