// The property set the library browser shows for a selected node: name,
// path, date and size of files and folders, and the values of a loaded
// symbol file, symbol, multiplexer or variable, all read-only.
#pragma once

#include "common/automation/Properties.h"

#include <QDateTime>
#include <QObject>

struct TLibBrwsTreeNodeData;

// The values a set reads by property name; one object per set, owned by it.
class TLibraryNodeObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER m_Name)
    Q_PROPERTY(QString FileName MEMBER m_FileName)
    Q_PROPERTY(QDateTime FileDate MEMBER m_FileDate)
    Q_PROPERTY(QString FileSize MEMBER m_FileSize)
    Q_PROPERTY(QString Comment MEMBER m_Comment)
    // symbol file
    Q_PROPERTY(int Count MEMBER m_Count)
    Q_PROPERTY(QString FormatVersion MEMBER m_FormatVersion)
    Q_PROPERTY(QString Title MEMBER m_Title)
    Q_PROPERTY(int DecimalPlaces MEMBER m_DecimalPlaces)
    Q_PROPERTY(bool UniqueVariables MEMBER m_UniqueVariables)
    Q_PROPERTY(bool BRS MEMBER m_BRS)
    // symbol and multiplexer
    Q_PROPERTY(QString CanId MEMBER m_CanId)
    Q_PROPERTY(QString CanIdHex MEMBER m_CanIdHex)
    Q_PROPERTY(QString Direction MEMBER m_Direction)
    Q_PROPERTY(QString Type MEMBER m_Type)
    Q_PROPERTY(QString DisplayMode MEMBER m_DisplayMode)
    Q_PROPERTY(int DataLength MEMBER m_DataLength)
    Q_PROPERTY(int CycleTime MEMBER m_CycleTime)
    Q_PROPERTY(bool IsPaused MEMBER m_IsPaused)
    Q_PROPERTY(bool IsTraced MEMBER m_IsTraced)
    Q_PROPERTY(int Timeout MEMBER m_Timeout)
    Q_PROPERTY(int PGN MEMBER m_PGN)
    Q_PROPERTY(QString PGNHex MEMBER m_PGNHex)
    Q_PROPERTY(bool IsBRS MEMBER m_IsBRS)
    Q_PROPERTY(int BitCount MEMBER m_BitCount)
    Q_PROPERTY(int BitStart MEMBER m_BitStart)
    Q_PROPERTY(QString ByteOrder MEMBER m_ByteOrder)
    Q_PROPERTY(bool IsMotorola MEMBER m_IsMotorola)
    Q_PROPERTY(qint64 Value MEMBER m_Value)
    // variable
    Q_PROPERTY(QString DataType MEMBER m_DataType)
    Q_PROPERTY(QString DefaultValue MEMBER m_DefaultValue)
    Q_PROPERTY(QString EnumName MEMBER m_EnumName)
    Q_PROPERTY(double Factor MEMBER m_Factor)
    Q_PROPERTY(double Offset MEMBER m_Offset)
    Q_PROPERTY(int FloatDecimalPlaces MEMBER m_FloatDecimalPlaces)
    Q_PROPERTY(bool IsStandard MEMBER m_IsStandard)
    Q_PROPERTY(double Max MEMBER m_Max)
    Q_PROPERTY(double Min MEMBER m_Min)
    Q_PROPERTY(QString OutputFormat MEMBER m_OutputFormat)
    Q_PROPERTY(QString Unit MEMBER m_Unit)

public:
    QString m_Name, m_FileName, m_FileSize, m_Comment;
    QDateTime m_FileDate;
    int m_Count = 0, m_DecimalPlaces = 0;
    QString m_FormatVersion, m_Title;
    bool m_UniqueVariables = false, m_BRS = false;
    QString m_CanId, m_CanIdHex, m_Direction, m_Type, m_DisplayMode, m_PGNHex, m_ByteOrder;
    int m_DataLength = 0, m_CycleTime = 0, m_Timeout = 0, m_PGN = 0, m_BitCount = 0, m_BitStart = 0;
    bool m_IsPaused = false, m_IsTraced = false, m_IsBRS = false, m_IsMotorola = false;
    qint64 m_Value = 0;
    QString m_DataType, m_DefaultValue, m_EnumName, m_OutputFormat, m_Unit;
    double m_Factor = 0, m_Offset = 0, m_Max = 0, m_Min = 0;
    int m_FloatDecimalPlaces = 0;
    bool m_IsStandard = false;
};

namespace LibraryNodeProperties {

// The node's set, or null for nodes that have none (the "no symbols" node,
// a node without data). app: the application object handed to the set.
ComPtr<TProperties> Build(const TLibBrwsTreeNodeData &data, IDispatch *app);

} // namespace LibraryNodeProperties
