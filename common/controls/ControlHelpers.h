#pragma once

// Typed reads and silent writes on the standard edit, combo box, check box
// and radio button controls. A silent write blocks the control's change
// signals while it writes, so a dialog can fill its fields without running
// its own handlers; the block ends also when the write fails.

#include "common/ZentResourceStrings.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The integer of a field's text with the suite's hexadecimal notations
// ("$1A", "1Ah", "0x1A"): empty text and text that is no number give 0. A
// hexadecimal text sets *rewritten to its digits followed by "h".
int HexAwareInteger(const QString &text, QString *rewritten = nullptr);

struct TEditHelper {
    // The trimmed text as an integer; a hexadecimal notation is rewritten
    // silently to its "1Ah" form.
    static int GetAsInteger(QLineEdit *edit);
    static void SetAsInteger(QLineEdit *edit, int value);
    static void SetAsString(QLineEdit *edit, const QString &value);
};

struct TComboBoxHelper {
    static int GetAsInteger(const QComboBox *combo) ;
    static void SetAsInteger(QComboBox *combo, int index);
    static QString GetAsString(const QComboBox *combo);
    static void SetAsString(QComboBox *combo, const QString &value);
    static void AddString(QComboBox *combo, const TResStringRec &text);
};

struct TCheckBoxHelper {
    static bool GetAsBoolean(const QCheckBox *box);
    static void SetAsBoolean(QCheckBox *box, bool value);
};

struct TRadioButtonHelper {
    static bool GetAsBoolean(const QRadioButton *button);
    static void SetAsBoolean(QRadioButton *button, bool value);
};

struct TControlHelper {
    // Sets the caption of a label, button, check box or group box.
    static void LoadCaption(QWidget *control, const TResStringRec &text);
    static void Enable(QWidget *control) { SetEnabled(control, true); }
    static void Disable(QWidget *control) { SetEnabled(control, false); }
    static void SetEnabled(QWidget *control, bool on);
};
