#pragma once

#include "common/controls/ZentButton.h"
#include "common/controls/ZentEdit.h"

#include <QPointer>

class TzentValueConverterEditForm;

// The "..." button beside a numeric field that opens the value converter on
// the field's value (or on DateTime without a field) and hands the
// confirmed value back.
class TzentValueConverterPicker : public TzentButton
{
    Q_OBJECT
public:
    explicit TzentValueConverterPicker(QWidget *parent = nullptr);

    TzentEdit *Associate() const { return m_associate; }
    // Moves the picker right next to the edit, as high as it.
    void SetAssociate(TzentEdit *edit);
    double DateTime() const { return m_dateTime; }
    void SetDateTime(double value) { m_dateTime = value; }
    int DefaultPage() const { return m_defaultPage; }
    void SetDefaultPage(int page) { m_defaultPage = page; }
    int FLanguage = 0;
    bool FShowPrice32 = true;

    // Opens the dialog; on OK the value goes to DateTime and the associate.
    void Pick();

signals:
    void OnChange(TzentValueConverterPicker *sender);

protected:
    // Shows the dialog; a test answers it in place of the user.
    virtual bool RunDialog(TzentValueConverterEditForm &form);

private:
    QPointer<TzentEdit> m_associate;
    double m_dateTime = 0;
    int m_defaultPage = 0;
};
