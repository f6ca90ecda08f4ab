# The import dialog tests copy the built database template.
add_dependencies(test_Ui_DataExchange tvdb_template)
