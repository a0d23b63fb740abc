out.txt

  CASE_START
/abs/p.prj
MAKE_REGRESSION
x.reg
