#pragma once

#include "common/controls/ZentColors.h"

#include <QComboBox>

// Combo box whose typed setters do not raise OnChange. Disabling it also
// clears the selection and the text, so a disabled choice never shows a
// value that does not apply.
class TzentComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TzentComboBox(QWidget *parent = nullptr);

    int AsInteger() const { return currentIndex(); }
    void SetAsInteger(int index);
    QString AsString() const { return currentText(); }
    void SetAsString(const QString &text);

    void Enable();
    void Disable();

signals:
    // The selection or the typed text changed (not by the typed setters).
    void OnChange();

protected:
    void changeEvent(QEvent *event) override;

private:
    template <typename F> void silently(F &&f);
    void applyColors();

    bool m_silent = false;
};
