#pragma once

#include "common/controls/ZentControls.h"

#include <QLineEdit>

// The suite's single-line edit. A value counts as entered only when the user
// commits it (Enter, or leaving the field); Escape brings back the last
// committed text. Typed reads understand the suite's hexadecimal notations,
// and typed writes raise no change event, so that dialogs can fill their
// fields without running their own handlers.
class TzentEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TzentEdit(QWidget *parent = nullptr);

    // Typed reads work on the trimmed text. A hexadecimal notation is
    // rewritten to its "1Fh" form; a text that is no number sets
    // ConvertError and reads 0.
    int AsInteger();
    double AsFloat();
    double AsDateTime(); // days since 30 December 1899, as settings store it
    QString AsString() const { return text(); }

    // Typed writes: no OnChange, no OnUpdate; the text becomes the committed one.
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDateTime(double value);
    void SetAsString(const QString &value);

    // The same writes followed by a commit, so OnUpdate fires when the text changed.
    void SetStringWithEvent(const QString &value);
    void SetIntegerWithEvent(int value);
    void SetDoubleWithEvent(double value);

    bool ConvertError() const { return m_convertError; }
    bool IsEmpty() const { return text().isEmpty(); }
    QString CommittedText() const { return m_committed; }
    // True while the text differs from the committed one: only then does the
    // edit keep Enter and Escape from the dialog's default and cancel buttons.
    bool IsModifiedSinceCommit() const { return text() != m_committed; }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TzentViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TzentViewStyle style);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // Only the digits 0 to 9 can be typed (texts set by program are not checked).
    bool NumbersOnly() const { return m_numbersOnly; }
    void SetNumbersOnly(bool on);
    // Grey text shown while the field is empty.
    QString TextHint() const { return placeholderText(); }
    void SetTextHint(const QString &hint) { setPlaceholderText(hint); }

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    // Commits the current text: when it differs from the committed text it
    // becomes the committed text and OnUpdate is raised.
    void Commit();

    // The text that a double shows in a field: shortest general form with up
    // to 15 significant digits and the user's decimal separator.
    static QString FloatToText(double value);

signals:
    // The text changed, by the user or by a plain setText (not by the typed writes).
    void OnChange();
    // A changed text was committed. Sender is the edit, or the up-down control
    // that changed it.
    void OnUpdate(QObject *sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Sets the text without OnChange; the text as the control keeps it
    // becomes the committed text when takeAsCommitted.
    void writeSilently(const QString &value, bool takeAsCommitted = true);
    bool readHex(const QString &trimmed, int &value);
    void applyColors();
    void applyFrame();

    QString m_committed;
    bool m_convertError = false;
    bool m_silent = false;
    bool m_numbersOnly = false;
    TAlignment m_alignment = taLeftJustify;
    TzentViewStyle m_viewStyle = vsStandard;
    TColor m_borderColor = ZentColors::clBtnShadow;
    TColor m_color = ZentColors::clWindow;
};
