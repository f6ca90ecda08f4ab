# Keys are pressed through Qt's test library.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_Ui_Database PRIVATE Qt6::Test)
