FormatVersion=5.0
waitmsg 0
waitmsg 100 3
waitid oo anybus 1FFFFFFFh
checkid 1FFFFFFFh
checkid 12h
checkmsgtype ext,rtr,fd
repeat
