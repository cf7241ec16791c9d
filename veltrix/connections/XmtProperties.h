// What the properties window shows of a transmit row (bus, comment, creator,
// cycle time, pause flag and the frame's identifier, lengths and kind, with
// the ranges the row's connection allows) and of a transmit list (how it
// shows symbols). A set reaches its row or list through the automation
// object, so a set that outlives them reads defaults and writes nothing.
// The row's set offers the edit-message dialog as its own dialog.
#pragma once

#include "platform/com/ComPtr.h"

#include <QObject>
#include <QString>

class TAutoXmtMessage;
class TAutoXmtMessages;
class TProperties;
class TXmtMessages;
class TXmtMsg;
struct IDispatch;

namespace XmtPropertyTexts {
void ApplyLanguage(int language);
}

// New sets (counted, the caller's reference).
ComPtr<TProperties> TransmitMessagePropertySet(TXmtMsg &row, IDispatch *application);
ComPtr<TProperties> TransmitListPropertySet(TXmtMessages &list, IDispatch *application);

class TXmtMsgProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Bus READ Bus WRITE SetBus)
    Q_PROPERTY(QString Comment READ Comment WRITE SetComment)
    Q_PROPERTY(QString Creator READ Creator WRITE SetCreator)
    Q_PROPERTY(int CycleTimeMillis READ CycleTimeMillis WRITE SetCycleTimeMillis)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE SetIsPaused)
    Q_PROPERTY(int CanId READ CanId WRITE SetCanId)
    Q_PROPERTY(QString CanIdHex READ CanIdHex WRITE SetCanIdHex)
    Q_PROPERTY(int DataLength READ DataLength WRITE SetDataLength)
    Q_PROPERTY(int DLC READ DLC WRITE SetDLC)
    Q_PROPERTY(bool IsExtended READ IsExtended)
    Q_PROPERTY(bool IsRTR READ IsRTR WRITE SetIsRTR)

public:
    explicit TXmtMsgProperties(TXmtMsg &row);
    ~TXmtMsgProperties() override;
    void Enum(TProperties *props);

    int Bus() const;
    void SetBus(int bus);
    QString Comment() const;
    void SetComment(const QString &text);
    QString Creator() const;
    void SetCreator(const QString &text);
    int CycleTimeMillis() const;
    void SetCycleTimeMillis(int ms);
    bool IsPaused() const;
    void SetIsPaused(bool on);
    int CanId() const;
    void SetCanId(int id);
    QString CanIdHex() const;
    void SetCanIdHex(const QString &text);
    int DataLength() const;
    void SetDataLength(int n);
    int DLC() const;
    void SetDLC(int code);
    bool IsExtended() const;
    bool IsRTR() const;
    void SetIsRTR(bool on);

    // The largest identifier, data length and DLC the row's connection allows.
    static int MaxCanId(const TXmtMsg &row);
    static int MaxDataLength(const TXmtMsg &row);
    static int MaxDLC(const TXmtMsg &row);

private:
    TXmtMsg *row() const;
    // Shows a change in the grid and keeps the owner's copy (document, project).
    void changed(TXmtMsg &row) const;
    TAutoXmtMessage *m_auto; // counted reference
};

class TXmtListProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ShowSymbolComments READ ShowSymbolComments WRITE SetShowSymbolComments)
    Q_PROPERTY(bool ShowSymbolsAndHex READ ShowSymbolsAndHex WRITE SetShowSymbolsAndHex)

public:
    explicit TXmtListProperties(TXmtMessages &list);
    ~TXmtListProperties() override;
    void Enum(TProperties *props);

    bool ShowSymbolComments() const;
    void SetShowSymbolComments(bool on);
    bool ShowSymbolsAndHex() const;
    void SetShowSymbolsAndHex(bool on);

private:
    TXmtMessages *list() const;
    TAutoXmtMessages *m_auto; // counted reference
};
