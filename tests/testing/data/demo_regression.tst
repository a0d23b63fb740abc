demo_results.txt
Compares every graph of the demo project with the regression set checked in beside this
script. Lines outside cases are ignored. make_demo_reference.tst writes that set again;
run it only after checking that a changed result is right.
CASE_START
../../../examples/demo.prj
VERBOSE
COMPARE_REGRESSION
demo.reg
CASE_STOP
