#pragma once
// The enum value dialog: edits one value of an enum (its ordinal, a range in 6.0, its text and
// comment). An unreadable ordinal keeps the dialog open with the field selected.

#include <QDialog>

class QLabel;
class QPushButton;
class TzentEdit;

namespace symedit {

class TEnum;
class TGLMisc;

class TEnumPropDlg : public QDialog
{
    Q_OBJECT
public:
    // misc: marks the file modified on OK (may be nullptr).
    TEnumPropDlg(int formatVersion, TGLMisc *misc, QWidget *parent = nullptr);

    // Takes the enum and fills the fields from its value at selectedIndex; -1 (nothing
    // selected in the window's list) clears the enum.
    void SetEnum(TEnum *e, int selectedIndex, bool hexOrdinals);
    TEnum *Enum() const { return m_EditEnum; }

    TzentEdit *eValueMin() const { return m_min; }
    TzentEdit *eValueMax() const { return m_max; }
    TzentEdit *eString() const { return m_string; }
    TzentEdit *eComment() const { return m_comment; }
    QLabel *TopLabel() const { return m_title; }
    QPushButton *OkButton() const { return m_ok; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TEnum *m_EditEnum = nullptr;
    int m_EnumValIndex = -1;
    int m_FormatVersion;
    TGLMisc *m_misc;
    QLabel *m_title = nullptr, *m_sep = nullptr;
    TzentEdit *m_min = nullptr, *m_max = nullptr, *m_string = nullptr, *m_comment = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace symedit
