# Databases in the layouts of earlier versions, made by a script for the
# upgrade tests (Core and the update dialog).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TAVRIN_OLD_DATABASES_DIR ${CMAKE_BINARY_DIR}/tests/old-databases)
set(TAVRIN_OLD_DATABASES "")
foreach(version 3.40 3.70 3.80 3.81 3.90 4.00)
  list(APPEND TAVRIN_OLD_DATABASES ${TAVRIN_OLD_DATABASES_DIR}/v${version}.mdb)
endforeach()
add_custom_command(OUTPUT ${TAVRIN_OLD_DATABASES}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_old_databases.py ${TAVRIN_OLD_DATABASES_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_old_databases.py
  COMMENT "Making databases in the layouts of earlier versions"
  VERBATIM)
add_custom_target(tavrin_old_databases DEPENDS ${TAVRIN_OLD_DATABASES})
foreach(upgrade_test test_Core_Upgrade test_Ui_Database)
  if(TARGET ${upgrade_test})
    add_dependencies(${upgrade_test} tavrin_old_databases)
    target_compile_definitions(${upgrade_test} PRIVATE TAVRIN_OLD_DATABASES_DIR="${TAVRIN_OLD_DATABASES_DIR}")
    if(TARGET tvdb_template)
      add_dependencies(${upgrade_test} tvdb_template)
    endif()
  endif()
endforeach()
