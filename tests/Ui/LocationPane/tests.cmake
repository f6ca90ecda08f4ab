# The pane's tests copy the built database template.
add_dependencies(test_Ui_LocationPane tvdb_template)
