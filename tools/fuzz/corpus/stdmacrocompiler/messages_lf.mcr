FormatVersion=6.0
StatusOutput=false
msgbox "Line one\nLine two" "Question" 36
if true
  print "yes"
msgbox "No caption"
waitkey 1000
waitkey
