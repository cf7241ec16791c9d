// Veltrix Macro File
// First edited: 16.12.2026 09:00:00
FormatVersion=6.0

start:
  send 1 100h 2 11h 22h
  waitid 500 1 200h
  if false
  goto start
  print "answer seen"
end
