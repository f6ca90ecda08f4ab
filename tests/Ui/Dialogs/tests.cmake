# The dialogs' tests copy the built database template.
add_dependencies(test_Ui_Dialogs tvdb_template)

# Their keys are pressed through Qt's test library.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_Ui_Dialogs PRIVATE Qt6::Test)
