#pragma once
// TErrorObject: the error state every validated model object carries (flag, previous flag,
// reasons) and the texts the views show for it.

#include "symedit/model/SymTypes.h"

#include "common/ZentResourceStrings.h"

#include <QString>
#include <QUuid>

#include <span>

namespace symedit {

class TAppSymbols;

// One row of a class's reason table: the reason, its text and the label of its property.
struct TReasonText
{
    TReasonType reason;
    const TResStringRec *text;
    const TResStringRec *label;
};

class TErrorObject
{
public:
    TErrorObject();
    virtual ~TErrorObject() = default;
    TErrorObject(const TErrorObject &) = delete;
    TErrorObject &operator=(const TErrorObject &) = delete;

    // The identifier as GUID text with braces, upper case.
    QString UniqueID() const { return Uuid().toString(QUuid::WithBraces).toUpper(); }
    // Made on first use: a load makes tens of thousands of objects, few of which are ever asked.
    const QUuid &Uuid() const
    {
        if (m_sUniqueId.isNull())
            m_sUniqueId = NewIdentifier();
        return m_sUniqueId;
    }
    bool Error() const { return m_fError; }
    bool OldError() const { return m_fOldError; }
    TReasonTypes ErrorReasons() const { return m_ErrorReasons; }
    bool HasReason(TReasonType r) const { return m_ErrorReasons & reasonBit(r); }

    virtual bool ErrorChanged() const { return m_fError != m_fOldError; }
    virtual QString ErrorText() const { return {}; }
    virtual QString ErrorProperty() const { return {}; }
    virtual QString ErrorValue() const { return {}; }
    virtual TErrorType Type_() const { return errNone; }
    virtual TReasonType ErrorReason() const { return rtNone; }
    virtual int ErrorCount() const { return 0; }
    virtual QString ObjectName() const { return {}; }
    QString ErrorTextFirstOnly() const;

    void Assign(const TErrorObject *source, bool copyIdentifier);
    virtual bool ValidateData(int /*format*/) { return true; }
    void ResetError();

    // Ends a validation: the previous flag takes the flag, the reasons become `reasons`
    // (rtNone when empty) and the flag tells whether any of `counting` is set.
    void CommitReasons(TReasonTypes reasons, TReasonTypes counting);
    // Changes one reason and recomputes the flag from what remains.
    void SetReason(TReasonType r, bool on, TReasonTypes counting);

    // Called by every setter: the root counts a revision and the next validation looks here.
    virtual void MarkDirty() {}

protected:
    static QString JoinTexts(TReasonTypes reasons, std::span<const TReasonText> table);
    static const TReasonText *FirstOf(TReasonTypes reasons, std::span<const TReasonText> table);

private:
    static QUuid NewIdentifier();

    mutable QUuid m_sUniqueId;
    bool m_fOldError = false;
    bool m_fError = false;
    TReasonTypes m_ErrorReasons = reasonBit(rtNone);
};

} // namespace symedit
