On Error Resume Next
x = 1/0
Select Case Err.Number
Case 11, 12 To 14
y = "z"
Case Else
End Select
Execute "w = 1"
q = Eval("w + 1")
