/*
 * Puts a tool button over the right end of a line edit and reports its clicks through
 * buttonClicked, leaving the action to whoever connects to it. The free functions translate
 * between property data and Qt: a filter string becomes a file dialog filter, a font object
 * becomes a QFont, and a chosen QFont is written to every target's font object. Reading and
 * writing fonts share one helper that goes from the property through IProperty to IVTFont. The
 * colour travels beside the QFont because QFont has none.
 */
#include "packages/toolwindows/PropertyButtonEdit.h"

#include <QStyle>
#include <QToolButton>

TPropertyButtonEdit::TPropertyButtonEdit(QWidget *parent) : QLineEdit(parent), m_button(new QToolButton(this))
{
    // A child widget would otherwise take over the line edit's text cursor.
    m_button->setCursor(Qt::ArrowCursor);
    // A click must not take the keyboard focus from the line edit, which would end the typing in
    // it.
    m_button->setFocusPolicy(Qt::NoFocus);
    SetButton(QString(), QString());
    connect(m_button, &QToolButton::clicked, this, &TPropertyButtonEdit::buttonClicked);
}

void TPropertyButtonEdit::SetButton(const QString &caption, const QString &hint)
{
    m_button->setText(caption.isEmpty() ? QStringLiteral("…") : caption);
    m_button->setToolTip(hint);
    m_button->adjustSize();
    // The right margin equals the width resizeEvent gives the button, so long text does not run
    // under it.
    setTextMargins(0, 0, m_button->sizeHint().width(), 0);
}

void TPropertyButtonEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int w = m_button->sizeHint().width();
    m_button->setGeometry(width() - w, 0, w, height());
}

namespace PropertyButtons {

QString DialogFilter(const QString &filter)
{
    // This word has no "|" and would give no pair below, so it is handled first.
    if (filter == QLatin1String("picture"))
        return QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.ico *.svg)");
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are read in pairs of text and patterns; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (!patterns.trimmed().isEmpty())
            entries << parts[i].trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString FileFilterOf(IVTProperty *prop)
{
    ComPtr<IProperty> own = prop ? ComPtr<IVTProperty>(prop).as<IProperty>() : ComPtr<IProperty>();
    return own ? own->FileFilter() : QString();
}

namespace {

ComPtr<IVTFont> fontObject(IVTProperty *prop)
{
    ComPtr<IProperty> own = prop ? ComPtr<IVTProperty>(prop).as<IProperty>() : ComPtr<IProperty>();
    ComPtr<IUnknown> font = own ? own->Font() : ComPtr<IUnknown>();
    return font ? font.as<IVTFont>() : ComPtr<IVTFont>();
}

} // namespace

bool FontOf(IVTProperty *prop, QFont &font, int &color)
{
    ComPtr<IVTFont> f = fontObject(prop);
    // The caller's font and colour stay untouched on this path.
    if (!f)
        return false;
    font = QFont(f->Name());
    // QFont takes only point sizes above 0, so a size of 0 becomes 1.
    font.setPointSize(std::max(1, int(f->Size())));
    font.setBold(f->Bold());
    font.setItalic(f->Italic());
    font.setUnderline(f->Underline());
    font.setStrikeOut(f->Strikeout());
    color = f->Color();
    return true;
}

bool ApplyFont(const TPropList &targets, const QFont &font, int color)
{
    // One change of the window, as a typed value is: the owner of the rows
    // records it as one undo step and marks its document modified.
    ComPtr<IVTProperties> set = targets.isEmpty() ? ComPtr<IVTProperties>() : targets.front()->Collection();
    ComPtr<IProperties> collection = set ? set.as<IProperties>() : ComPtr<IProperties>();
    // Ties the end call to the scope, so the change is closed also when a setter throws. The raw
    // pointer stays valid because the ComPtr declared before it is destroyed after it.
    struct TChange
    {
        IProperties *collection;
        explicit TChange(IProperties *c) : collection(c)
        {
            if (collection)
                collection->BeginChangeProperties();
        }
        ~TChange()
        {
            if (collection)
                collection->EndChangeProperties();
        }
    } change(collection.get());
    bool all = true;
    for (const ComPtr<IVTProperty> &target : targets) {
        ComPtr<IVTFont> f = fontObject(target.get());
        // A target without a font object only turns the result false; the targets after it are
        // still written.
        if (!f) {
            all = false;
            continue;
        }
        f->BeginUpdate();
        f->setName(font.family());
        f->setSize(font.pointSize());
        f->setColor(color);
        f->setBold(font.bold());
        f->setItalic(font.italic());
        f->setUnderline(font.underline());
        f->setStrikeout(font.strikeOut());
        f->EndUpdate();
    }
    return all;
}

QString FontText(const QFont &font)
{
    QStringList styles;
    if (font.bold())
        styles << QStringLiteral("Bold");
    if (font.italic())
        styles << QStringLiteral("Italic");
    if (font.underline())
        styles << QStringLiteral("Underline");
    if (font.strikeOut())
        styles << QStringLiteral("Strikeout");
    QString text = font.family() + QStringLiteral(", ") + QString::number(font.pointSize()) + QStringLiteral(" pt");
    // Arial at 10 points in bold italic gives "Arial, 10 pt, Bold Italic"; without a style the
    // text ends at "pt".
    if (!styles.isEmpty())
        text += QStringLiteral(", ") + styles.join(QLatin1Char(' '));
    return text;
}

} // namespace PropertyButtons
