# velnary_qtest_run(NAME COMMAND...): a CTest test that runs a Qt Test program (or a script
# that starts one) and takes its verdict from Qt Test's own lines (support/qtest_verdict.py):
# a failed case is a failure even beside a skip; the test is skipped only when all of it was.
function(velnary_qtest_run name)
  add_test(NAME ${name} COMMAND python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/support/qtest_verdict.py ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
