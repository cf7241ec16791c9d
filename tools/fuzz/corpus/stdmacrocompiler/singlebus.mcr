Bus=2
send 123h 3 1 2 3
wait 20
waitid 100 7FFh
waitrtr 100 0123h 4
send 7FFh 0 rtr
