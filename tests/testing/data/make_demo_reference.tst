demo_reference_made.txt
Writes demo.reg, the regression set demo_regression.tst compares with:
  quillvue-cli test tests/testing/data/make_demo_reference.tst --results /tmp/made.txt
CASE_START
../../../examples/demo.prj
MAKE_REGRESSION
demo.reg
CASE_STOP
