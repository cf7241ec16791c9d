FormatVersion=6.0
; Umlaute im Text
print "Grüße"
executecommand "ViewOutput"
msgbox "Größe \t prüfen"
clearoutput
clearqueue
