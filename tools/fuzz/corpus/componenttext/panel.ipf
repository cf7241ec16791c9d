object _FormData
  FormatVersion = '3.0'
  Locked = False
end
object Scene1: _Scene
  Color = clBtnFace
  object Bar1: _Bar
    SignalSettings.ValueTo = 100.000000000000000000
    Font.Style = [fsBold, fsItalic]
    Caption = 'Speed'#13#10'km/h'
  end
end
