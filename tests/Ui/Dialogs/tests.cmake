# The dialogs' tests copy the built database template.
add_dependencies(test_Ui_Dialogs tvdb_template)
