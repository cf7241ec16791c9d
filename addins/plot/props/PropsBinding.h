#pragma once
// The page model of the properties dialog: a page's controls as a table of
// (control, property, conversion), from which loading and applying are
// made, so that "write every control of the page" is one loop. Loading
// never raises a control's change signal; applying refuses what cannot be
// converted (a number edit that holds no number, a span <= 0) by keeping
// the property and showing its value again.
//
// Rules that a plain conversion cannot say (a list that stands for only a
// part of a property's values, a value that lives outside the object) are
// rows with their own load and apply beside the table.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

enum class TPropsKind {
    Text,       // QLineEdit, QString property
    Number,     // QLineEdit, double property
    Span,       // QLineEdit, double property that must be > 0
    Integer,    // QLineEdit, int property: empty is 0, "1Ah" is hex
    Spin,       // QSpinBox, int property
    Check,      // QCheckBox or QRadioButton, bool property
    Index,      // QComboBox, list position = value (or through Values)
    ComboText,  // editable QComboBox, QString property
    Color,      // TzentColorBox, int property
    Font,       // TPropsFontPicker, TPlotFont property
};

struct TPropsRow
{
    QWidget *Control = nullptr;
    QByteArray Property;
    TPropsKind Kind = TPropsKind::Text;
    // Index rows: the value of each list position (empty: position = value).
    std::vector<int> Values;
    // Index rows with Values: the position shown for a value the list does
    // not offer (-1: leave the list as it is). Such a value is written back
    // only when the user changed the list since it was loaded, so a value
    // the page does not offer survives edits of the page's other controls.
    int Fallback = -1;
    // Own rules: load from and apply to the object (both set or neither).
    std::function<void(const QObject &)> Load;
    std::function<void(QObject &)> Apply;
};

class TPropsBinding
{
public:
    TPropsRow &Add(QWidget *control, const char *property, TPropsKind kind, std::vector<int> values = {},
                   int fallback = -1);
    TPropsRow &AddCustom(QWidget *control, std::function<void(const QObject &)> load,
                         std::function<void(QObject &)> apply);

    // Silent: no control raises its change signal.
    void Load(const QObject &object) const;
    // Writes every row in table order; answers whether every row was taken.
    bool Apply(QObject &object) const;

    // Calls `changed` when the user commits any control of the table (edits
    // on commit, check boxes on click, lists and colour boxes on change).
    void Connect(QObject *context, const std::function<void()> &changed) const;

    const std::vector<TPropsRow> &Rows() const { return m_rows; }

    // Told of every refused text (the control, what was typed, whether it
    // was a span <= 0 rather than no number); own rules report theirs here too.
    std::function<void(QWidget *control, const QString &text, bool span)> OnRefused;
    void Refused(QWidget *control, const QString &text, bool span) const
    {
        if (OnRefused)
            OnRefused(control, text, span);
    }

    // The integer conversion of the edits: empty is 0, a trailing "h" (or a
    // leading "$" / "0x") reads hex; false for anything else.
    static bool ParseInteger(const QString &text, int &value);
    static bool ParseNumber(const QString &text, double &value);
    static QString FormatNumber(double value);

private:
    static void loadRow(const TPropsRow &row, const QObject &object);
    bool applyRow(const TPropsRow &row, QObject &object) const;

    std::vector<TPropsRow> m_rows;
};
