# The pipe-sensitivity recount works on copies of the built template.
add_dependencies(test_Core_Dialogs tvdb_template)
