FormatVersion=6.0
call sub1
call sub2
stop
sub1: print "in sub1"
  return
sub2: call sub1
  printtooutputwindow "in sub2"
  return
