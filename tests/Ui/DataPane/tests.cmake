# The pane's tests copy the built database template.
add_dependencies(test_Ui_DataPane tvdb_template)
