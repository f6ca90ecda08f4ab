# The reports read a copy of the built database template.
add_dependencies(test_Core_Printing tvdb_template)
