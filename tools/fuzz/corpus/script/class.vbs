Class C
Public v
Public Default Property Get P : P = v : End Property
End Class
Set o = New C
o.v = 5
r = o & ""
