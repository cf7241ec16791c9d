#pragma once
// Symbol files as the writer writes them, one per format version, holding every item and
// attribute the version can carry.

namespace fixtures {

inline const char *const kFile60 = R"(FormatVersion=6.0 // Do not edit this line!
Title="Engine \"A\""
Comment="Line one\nLine two"
MuxChar="#"
DecimalSeparator=","
FloatPrecision=3
UniqueVariables=True
CANIdMask=1FFFF000h
DefaultBRS=False

{ENUMS}
Enum=Gear // gears of the box
0="Neutral" // idle
1="First"
2...5="High"
-1="Fault"

{SIGNALS}
Sig=Temp signed 12 /m /hex /u:"°C" /f:0.5 /o:-40 /min:-1064 /max:983.5 /e:Gear /d:20 /ln:"Coolant temperature" /p:1 /spn:110 /tv:-50 /t /a:1,"slot","7" // shared
Sig=Name string 32 /d:"abc"

{SEND}

[Engine_1] // first symbol
ID=123h
Len=8
Period=100
Var=Speed unsigned 0,16 /u:"km/h" /f:0.01 /max:655.35 /dm:1 /std // vehicle speed
Var="Torque Act" signed 16,12 /m /bin /min:-2048 /max:2047 /mc:"*"
Var=Flag bit 63,1 /t

{RECEIVE}

[Range_Rx]
ID=100h-1FFh
Len=Any
DefaultLen=3
DefaultData=01 02 FF

[Muxed]
ID=00012345h
Type=Extended
Mux=M1 0,8 01h // first variant
Len=8
Timeout=500
MinInterval=20
DisplayMode=1
Color=255
Paused=True
Traced=True
Repetitions=3
StartDelay=7
Var=A raw 8,16
SigRef=Temp 23 /d:25 /tv:"off" /dec // placed
Mux=M2 0,8 02h /m
Len=4
SigRef=Name 8

{SENDRECEIVE}

[FD_1]
ID=7FFh
Type=FDStandard
BRS=True
Len=64
Var=Long unsigned 500,12

[J1939_Eng]
ID=18FEF100h
Type=J1939
Multipacket=True
MatchFlags=10
Len=100
Var=Text string 800,40 /spn:237

[Empty_Sym]
ID=000h
)";

// kFile60 saved as 5.0: no signals and placements, no ranges, no FD symbol.
inline const char *const kFile60As50 = R"(FormatVersion=5.0 // Do not edit this line!
Title="Engine \"A\""
Comment="Line one\nLine two"
MuxChar="#"
DecimalSeparator=","
FloatPrecision=3
UniqueVariables=True
CANIdMask=1FFFF000h
DefaultBRS=False

{ENUMS}
Enum=Gear // gears of the box
0="Neutral" // idle
1="First"
2="High"
-1="Fault"

{SEND}

[Engine_1] // first symbol
ID=123h
Len=8
Period=100
Var=Speed unsigned 0,16 /u:"km/h" /f:0.01 /max:655.35 /dm:1 /std // vehicle speed
Var="Torque Act" signed 16,12 /m /bin /min:-2048 /max:2047 /mc:"*"
Var=Flag bit 63,1 /t

{RECEIVE}

[Range_Rx]
ID=100h-1FFh
Len=Any
DefaultLen=3
DefaultData=01 02 FF

[Muxed]
ID=00012345h
Type=Extended
Mux=M1 0,8 01h // first variant
Len=8
Timeout=500
MinInterval=20
DisplayMode=1
Color=255
Paused=True
Traced=True
Repetitions=3
StartDelay=7
Var=A raw 8,16
Mux=M2 0,8 02h /m
Len=4

{SENDRECEIVE}

[J1939_Eng]
ID=18FEF100h
Type=J1939
Multipacket=True
MatchFlags=10
Len=100
Var=Text string 800,40 /spn:237

[Empty_Sym]
ID=000h
)";

// kFile60 saved as 3.1: in addition no file comment, mask, default BRS, J1939 symbol, raw
// variable, and "valid for all lengths" becomes Len=8.
inline const char *const kFile60As31 = R"(FormatVersion=3.1 // Do not edit this line!
Title="Engine \"A\""
MuxChar="#"
DecimalSeparator=","
FloatPrecision=3
UniqueVariables=True

{ENUMS}
Enum=Gear // gears of the box
0="Neutral" // idle
1="First"
2="High"
-1="Fault"

{SEND}

[Engine_1] // first symbol
ID=123h
Len=8
Period=100
Var=Speed unsigned 0,16 /u:"km/h" /f:0.01 /max:655.35 /dm:1 /std // vehicle speed
Var="Torque Act" signed 16,12 /m /bin /min:-2048 /max:2047 /mc:"*"
Var=Flag bit 63,1 /t

{RECEIVE}

[Range_Rx]
ID=100h-1FFh
Len=8
DefaultLen=3
DefaultData=01 02 FF

[Muxed]
ID=00012345h
Type=Extended
Mux=M1 0,8 01h // first variant
Len=8
Timeout=500
MinInterval=20
DisplayMode=1
Color=255
Paused=True
Traced=True
Repetitions=3
StartDelay=7
Mux=M2 0,8 02h /m
Len=4

{SENDRECEIVE}

[Empty_Sym]
ID=000h
)";

inline const char *const kFile50 = R"(FormatVersion=5.0 // Do not edit this line!
Title="Body"
MuxChar="*"
DecimalSeparator="."

{VIRTUALVARS}
Var=Counter unsigned 32 /max:4294967295 /d:0 // counts frames
Var=Label string 32 /d:"x"

{SENDRECEIVE}

[Door]
ID=300h
Len=2
Var=Open bit 0,1
)";

inline const char *const kFile31 = R"(FormatVersion=3.1 // Do not edit this line!
Title="Keys"
MuxChar="*"
DecimalSeparator="."

{SEND}

[Lamp]
ID=010h
Len=1
Var=On bit 0,1

{KEYS}
MsgKey=F2 010h 1 01 // lamp on
MsgKey=F3 1ABCDEF0h 3 12 34 56 /x /rtr
MacroKey=F5 "Start.mac"
)";

}  // namespace fixtures
