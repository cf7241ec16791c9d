Function f(n)
If n < 2 Then f = 1 Else f = n * f(n - 1)
End Function
Sub Main
With New RegExp
.Pattern = "a+"
r = .Replace("caat", "b")
End With
End Sub
