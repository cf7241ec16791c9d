FormatVersion=6.0
Bus=1
// every header word
Name=Sample
SymbolFile=none.sym
StatusOutput=true
label1: label2: send 0 1h 0
if true
if:
 goto label2
wait 600
wait 0
