// What the properties window shows of a received message (its bus,
// identifier, lengths and frame kind, all read-only) and of the receive
// list (how it shows symbols). A set reaches its row or list through the
// automation object, so a set that outlives them reads defaults and writes
// nothing.
#pragma once

#include "platform/com/ComPtr.h"

#include <QObject>
#include <QString>

class TAutoMessage;
class TAutoMessages;
class TBaseMessage;
class TProperties;
class TRcvMessages;
struct IDispatch;

namespace MessagePropertyTexts {
void ApplyLanguage(int language);
}

struct TResStringRec;

// An empty set over an object that the set owns, with the name and type
// texts of the properties window (counted, the caller's reference).
ComPtr<TProperties> NewMessagePropertySet(QObject *object, IDispatch *application, const TResStringRec &name,
                                          const TResStringRec &type);
// The rows of how a list shows symbols ("ShowSymbolComments",
// "ShowSymbolsAndHex"), read and written through `object`'s properties.
void AddSymbolDisplayProperties(TProperties *props, QObject *object, const QString &category);
// New sets (counted, the caller's reference).
ComPtr<TProperties> ReceiveMessagePropertySet(TBaseMessage &row, IDispatch *application);
ComPtr<TProperties> ReceiveListPropertySet(TRcvMessages &list, IDispatch *application);

class TRcvMsgProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Bus READ Bus)
    Q_PROPERTY(int CanId READ CanId)
    Q_PROPERTY(QString CanIdHex READ CanIdHex)
    Q_PROPERTY(int DataLength READ DataLength)
    Q_PROPERTY(int DLC READ DLC)
    Q_PROPERTY(bool IsExtended READ IsExtended)
    Q_PROPERTY(bool IsRTR READ IsRTR)

public:
    explicit TRcvMsgProperties(TBaseMessage &row);
    ~TRcvMsgProperties() override;
    void Enum(TProperties *props);

    int Bus() const;
    int CanId() const;
    QString CanIdHex() const;
    int DataLength() const;
    int DLC() const;
    bool IsExtended() const;
    bool IsRTR() const;

private:
    TBaseMessage *row() const;
    TAutoMessage *m_auto; // counted reference
};

class TRcvListProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ShowSymbolComments READ ShowSymbolComments WRITE SetShowSymbolComments)
    Q_PROPERTY(bool ShowSymbolsAndHex READ ShowSymbolsAndHex WRITE SetShowSymbolsAndHex)
    Q_PROPERTY(bool AutoExpandSymbols READ AutoExpandSymbols WRITE SetAutoExpandSymbols)

public:
    explicit TRcvListProperties(TRcvMessages &list);
    ~TRcvListProperties() override;
    void Enum(TProperties *props);

    bool ShowSymbolComments() const;
    void SetShowSymbolComments(bool on);
    bool ShowSymbolsAndHex() const;
    void SetShowSymbolsAndHex(bool on);
    bool AutoExpandSymbols() const;
    void SetAutoExpandSymbols(bool on);

private:
    TRcvMessages *list() const;
    TAutoMessages *m_auto; // counted reference
};
