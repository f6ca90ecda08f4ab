# The dialogs a command opens are driven through the dialogs' driver, which
# presses keys through Qt's test library.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_Ui_Shell PRIVATE Qt6::Test)
