# The pane's tests copy the built database template.
add_dependencies(test_Ui_LocationPane tvdb_template)
# The dialogs a command opens are driven through the dialogs' driver, which
# presses keys through Qt's test library.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_Ui_LocationPane PRIVATE Qt6::Test)
