/*
 * Moves values between a page's controls and the Qt properties of one object by walking the rows
 * that Add and AddCustom collected, in the order they were added. Loading comes first: it fills
 * each control and leaves two marks on a list, from which applying later tells an untouched list
 * from a changed one. Text that cannot be converted sends applyRow back to loadRow, so the control
 * shows the property's value again before the refusal is reported. Connect covers the rows present
 * when it is called, so it belongs after the last row is added.
 */
#include "addins/plot/props/PropsBinding.h"

#include "addins/plot/model/PlotNumber.h"
#include "addins/plot/props/PropsFontPicker.h"
#include "common/controls/ZentColorBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The list position a combo box had when it was last loaded; a row whose
// value the list does not offer is written only when the user moved off it.
constexpr char kLoadedIndex[] = "propsLoadedIndex";
// Set at load when the property's value has no place in the list, cleared once a choice is
// written. Both marks live on the combo box as dynamic properties, since the rows are const while
// loading and applying.
constexpr char kUnoffered[] = "propsUnoffered";

// With Values {3, 4}, value 4 gives 1 and value 7 gives -1. Without Values the value is returned
// unchecked, so the caller must still compare it with the list's length.
int positionOf(const TPropsRow &row, int value)
{
    if (row.Values.empty())
        return value;
    const auto it = std::find(row.Values.begin(), row.Values.end(), value);
    return it == row.Values.end() ? -1 : int(it - row.Values.begin());
}

} // namespace

// The returned reference points into the vector of rows and holds only until the next row is
// added. The control must be of the class the kind names, because loading and applying cast it
// without a check.
TPropsRow &TPropsBinding::Add(QWidget *control, const char *property, TPropsKind kind, std::vector<int> values,
                              int fallback)
{
    TPropsRow row;
    row.Control = control;
    row.Property = property;
    row.Kind = kind;
    row.Values = std::move(values);
    row.Fallback = fallback;
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

// Property stays empty and Kind keeps its default; neither is read, because both directions test
// for the row's own function first. That is why load and apply must be given together.
TPropsRow &TPropsBinding::AddCustom(QWidget *control, std::function<void(const QObject &)> load,
                                    std::function<void(QObject &)> apply)
{
    TPropsRow row;
    row.Control = control;
    row.Load = std::move(load);
    row.Apply = std::move(apply);
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

// On failure value is left untouched. "1Ah" gives 26, "$1F" gives 31 and "0x10" gives 16; a lone
// "h" has no digits and is refused.
bool TPropsBinding::ParseInteger(const QString &input, int &value)
{
    const QString text = input.trimmed();
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    qlonglong v = 0;
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        v = text.left(text.size() - 1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        v = text.toLongLong(&ok, 10);
    // Parsed as 64 bits and then checked, so 2147483648 or FFFFFFFFh is refused instead of
    // wrapping to a negative int.
    if (!ok || v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

// Infinity and NaN are refused even if the parser reads them, so a property is not given a value
// that comparisons such as the span check cannot handle. On failure value keeps what it had.
bool TPropsBinding::ParseNumber(const QString &text, double &value)
{
    double v = 0;
    if (!PlotNumber::ParseReal(text.trimmed(), &v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString TPropsBinding::FormatNumber(double value) { return PlotNumber::RealString(value); }

void TPropsBinding::loadRow(const TPropsRow &row, const QObject &object)
{
    // Covers a row's own load function too, but only for the row's control; another control that
    // such a function sets can still signal.
    const QSignalBlocker block(row.Control);
    if (row.Load) {
        row.Load(object);
        return;
    }
    const QVariant v = object.property(row.Property.constData());
    switch (row.Kind) {
    case TPropsKind::Text:
        static_cast<QLineEdit *>(row.Control)->setText(v.toString());
        break;
    case TPropsKind::Number:
    case TPropsKind::Span:
        static_cast<QLineEdit *>(row.Control)->setText(FormatNumber(v.toDouble()));
        break;
    case TPropsKind::Integer:
        static_cast<QLineEdit *>(row.Control)->setText(QString::number(v.toInt()));
        break;
    case TPropsKind::Spin:
        static_cast<QSpinBox *>(row.Control)->setValue(v.toInt());
        break;
    case TPropsKind::Check:
        static_cast<QAbstractButton *>(row.Control)->setChecked(v.toBool());
        break;
    case TPropsKind::Index: {
        auto *box = static_cast<QComboBox *>(row.Control);
        const int position = positionOf(row, v.toInt());
        // The lower bound catches a value missing from Values, the upper one a plain position
        // beyond the end, such as 9 in a list of six.
        const bool offered = position >= 0 && position < box->count();
        if (offered)
            box->setCurrentIndex(position);
        else if (row.Fallback >= 0)
            box->setCurrentIndex(row.Fallback);
        // Recorded after the list was set, so the mark is the position really shown. Value 1 with
        // Values {3, 4} and fallback 0 shows position 0 and is marked as loaded at 0, not offered.
        box->setProperty(kLoadedIndex, box->currentIndex());
        box->setProperty(kUnoffered, !offered);
        break;
    }
    case TPropsKind::ComboText:
        static_cast<QComboBox *>(row.Control)->setEditText(v.toString());
        break;
    case TPropsKind::Color:
        static_cast<TzentColorBox *>(row.Control)->SetSelected(TColor(v.toInt()));
        break;
    case TPropsKind::Font:
        static_cast<TPropsFontPicker *>(row.Control)->SetFont(v.value<TPlotFont>());
        break;
    }
}

bool TPropsBinding::applyRow(const TPropsRow &row, QObject &object) const
{
    if (row.Apply) {
        row.Apply(object);
        return true;
    }
    const char *name = row.Property.constData();
    switch (row.Kind) {
    case TPropsKind::Text:
        object.setProperty(name, static_cast<QLineEdit *>(row.Control)->text());
        return true;
    case TPropsKind::Number:
    case TPropsKind::Span: {
        double value = 0;
        // Copied before loadRow overwrites the edit, so the report can still name what was typed.
        const QString text = static_cast<QLineEdit *>(row.Control)->text();
        const bool number = ParseNumber(text, value);
        if (!number || (row.Kind == TPropsKind::Span && value <= 0)) {
            loadRow(row, object);
            Refused(row.Control, text, number);
            return false;
        }
        object.setProperty(name, value);
        return true;
    }
    case TPropsKind::Integer: {
        int value = 0;
        const QString text = static_cast<QLineEdit *>(row.Control)->text();
        if (!ParseInteger(text, value)) {
            loadRow(row, object);
            Refused(row.Control, text, false);
            return false;
        }
        object.setProperty(name, value);
        return true;
    }
    case TPropsKind::Spin:
        object.setProperty(name, static_cast<QSpinBox *>(row.Control)->value());
        return true;
    case TPropsKind::Check:
        object.setProperty(name, static_cast<QAbstractButton *>(row.Control)->isChecked());
        return true;
    case TPropsKind::Index: {
        auto *box = static_cast<QComboBox *>(row.Control);
        const int position = box->currentIndex();
        // Nothing is selected, so there is no value to write; this does not count as a refusal.
        if (position < 0)
            return true;
        if (box->property(kUnoffered).toBool() && box->property(kLoadedIndex).toInt() == position)
            return true;
        const int value = row.Values.empty() ? position : row.Values[size_t(position)];
        object.setProperty(name, value);
        // The marks follow the write. With Values {3, 4} and value 1 shown at position 0, picking
        // position 1 writes 4; going back to 0 must then write 3, which the old marks would have
        // prevented.
        box->setProperty(kLoadedIndex, position);
        box->setProperty(kUnoffered, false);
        return true;
    }
    case TPropsKind::ComboText:
        object.setProperty(name, static_cast<QComboBox *>(row.Control)->currentText());
        return true;
    case TPropsKind::Color:
        object.setProperty(name, int(static_cast<TzentColorBox *>(row.Control)->Selected()));
        return true;
    case TPropsKind::Font:
        object.setProperty(name, QVariant::fromValue(static_cast<TPropsFontPicker *>(row.Control)->Font()));
        return true;
    }
    return true;
}

void TPropsBinding::Load(const QObject &object) const
{
    for (const TPropsRow &row : m_rows)
        loadRow(row, object);
}

bool TPropsBinding::Apply(QObject &object) const
{
    bool all = true;
    // applyRow stands on the left of && so that it runs for every row; the other way round, the
    // first refusal would skip all the rows after it.
    for (const TPropsRow &row : m_rows)
        all = applyRow(row, object) && all;
    return all;
}

// The first class that matches decides the signal, so a derived class must be tested before its
// base. Each connection copies the function and ends with context; a control of none of these
// classes is not connected.
void TPropsBinding::Connect(QObject *context, const std::function<void()> &changed) const
{
    for (const TPropsRow &row : m_rows) {
        QWidget *c = row.Control;
        if (auto *edit = qobject_cast<QLineEdit *>(c)) {
            QObject::connect(edit, &QLineEdit::editingFinished, context, [changed] { changed(); });
        } else if (auto *spin = qobject_cast<QSpinBox *>(c)) {
            // With tracking on, typing 125 would report 1, 12 and 125; without it the value comes
            // once, when the entry is finished.
            spin->setKeyboardTracking(false);
            QObject::connect(spin, &QSpinBox::valueChanged, context, [changed] { changed(); });
        } else if (auto *color = qobject_cast<TzentColorBox *>(c)) {
            QObject::connect(color, &TzentColorBox::OnSelect, context, [changed] { changed(); });
        } else if (auto *box = qobject_cast<QComboBox *>(c)) {
            if (box->isEditable())
                QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, context, [changed] { changed(); });
            // activated is raised by the user's choice only, even when the same entry is picked
            // again, and not by setCurrentIndex.
            QObject::connect(box, &QComboBox::activated, context, [changed] { changed(); });
        } else if (auto *font = qobject_cast<TPropsFontPicker *>(c)) {
            QObject::connect(font, &TPropsFontPicker::Changed, context, [changed] { changed(); });
        } else if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            QObject::connect(button, &QAbstractButton::clicked, context, [changed] { changed(); });
        }
    }
}
