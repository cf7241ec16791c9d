FormatVersion=6.0
ValueFormat=Motorola
send 1 300h 4 11223344h
ValueFormat=Intel
send 1 300h 4 11223344h
send 1 300h 4 -m 11223344h
send 1 301h 2 1*0*0000b 1
waitdata 100 1 301h 2 $1* *
checkdata 2 -m 1*2*h
