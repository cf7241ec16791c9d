/*
 * Turns a byte array into rows of offset, hex digits and characters, and lets a context menu
 * change the layout or save the bytes. The raw bytes in m_data are the source for everything: a
 * new layout formats them again, and saving writes them rather than the displayed text. Choices in
 * the menu go through chooseLayout, which redraws first and then reports the layout to its
 * callback.
 */
#include "veltrix/trace/ui/HexView.h"

#include "veltrix/trace/TraceWndTexts.h"
#include "common/SaveFile.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>

THexView::THexView(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(13);
    setFont(f);
}

QString THexView::Format(const QByteArray &bytes, int bytesPerRow, int bytesPerColumn)
{
    // Zero would keep the row loop from advancing, and would divide by zero in the column test.
    bytesPerRow = std::max(1, bytesPerRow);
    bytesPerColumn = std::max(1, bytesPerColumn);
    QString out;
    for (int row = 0; row < bytes.size(); row += bytesPerRow) {
        QString hex, chars;
        for (int i = 0; i < bytesPerRow; ++i) {
            if (i && i % bytesPerColumn == 0)
                hex += QLatin1Char(' ');
            if (row + i < bytes.size()) {
                const uint8_t b = uint8_t(bytes[row + i]);
                hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
                chars += b < 32 || b > 126 ? QLatin1Char('.') : QChar(char16_t(b));
            } else {
                // A missing byte takes two blanks, so the characters of a short last row still
                // line up with those above. With 3 bytes in a row of 16, 13 pairs of blanks
                // follow.
                hex += QStringLiteral("  ");
            }
        }
        // The offset is hexadecimal, so the second row of 16 starts with 0010. Hex and characters
        // are filled in by one call, because data such as "%3" in the character column would be
        // taken for a placeholder by a further arg call.
        out += QStringLiteral("%1  %2  %3\n").arg(row, 4, 16, QLatin1Char('0')).arg(hex, chars);
    }
    return out;
}

void THexView::SetData(const QByteArray &bytes)
{
    m_data = bytes;
    setPlainText(Format(m_data, m_bytesPerRow, m_bytesPerColumn));
}

void THexView::SetLayout(int bytesPerRow, int bytesPerColumn)
{
    // Values the popup does not offer fall back to the defaults: 12 bytes per row become 16, and 3
    // per column become 1.
    m_bytesPerRow = bytesPerRow == 8 || bytesPerRow == 10 ? bytesPerRow : 16;
    m_bytesPerColumn = bytesPerColumn == 2 || bytesPerColumn == 4 ? bytesPerColumn : 1;
    SetData(m_data);
}

bool THexView::SaveToFile(const QString &fileName, QString &error) const
{
    TSaveFile f(fileName);
    // The steps run in this order and stop at the first failure, so commit is reached only after
    // all bytes were written.
    if (!f.open(QIODevice::WriteOnly) || f.write(m_data) != m_data.size() || !f.commit()) {
        error = fileName + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

QMenu *THexView::CreatePopup(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QAction *save = menu->addAction(ZentGetResourceString(TraceWnd_HexSaveToFile), this, &THexView::saveChosenFile);
    save->setEnabled(!m_data.isEmpty());
    menu->addSeparator();
    auto addChoices = [&](const TResStringRec &caption, std::initializer_list<int> values, bool rows) {
        QMenu *sub = menu->addMenu(ZentGetResourceString(caption));
        auto *group = new QActionGroup(sub);
        for (int v : values) {
            // The lambda reads the other dimension from the members when clicked, so only the
            // chosen one changes.
            QAction *a = sub->addAction(QString::number(v), this, [this, v, rows] {
                chooseLayout(rows ? v : m_bytesPerRow, rows ? m_bytesPerColumn : v);
            });
            a->setCheckable(true);
            a->setChecked(v == (rows ? m_bytesPerRow : m_bytesPerColumn));
            group->addAction(a);
        }
    };
    addChoices(TraceWnd_HexBytesPerRow, {8, 10, 16}, true);
    addChoices(TraceWnd_HexBytesPerColumn, {1, 2, 4}, false);
    return menu;
}

void THexView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreatePopup(this);
    // popup returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void THexView::chooseLayout(int bytesPerRow, int bytesPerColumn)
{
    SetLayout(bytesPerRow, bytesPerColumn);
    if (m_layoutChosen)
        m_layoutChosen(bytesPerRow, bytesPerColumn);
}

void THexView::saveChosenFile()
{
    const QString fileName = m_chooseFile ? m_chooseFile()
                                          : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                                         ZentGetResourceString(TraceWnd_HexAllFiles));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!SaveToFile(fileName, error) && m_showError)
        m_showError(error);
}
