FileType = Plotter 6.0
DataViewZHorz = 1
DataViewZVert = 2
ToolBarZOrder = 0
TitleZOrder = 0
TitleAlignment = 0
TitleStartPercent = 0
TitleStopPercent = 100
ChannelCount = 2
Channel0.TitleText = Speed
Channel1.TitleText = Gear
AnnotationCount=1
Annotation0.Text = peak
------ Channel Data ------
Speed(X)	Speed(Y)	Gear(X)	Gear(Y)
1	12.5	1	2
2	13	2	Null
3	13.25		
