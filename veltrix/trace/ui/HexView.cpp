#include "veltrix/trace/ui/HexView.h"

#include <QSaveFile>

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
                hex += QStringLiteral("  ");
            }
        }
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
    m_bytesPerRow = bytesPerRow == 8 || bytesPerRow == 10 ? bytesPerRow : 16;
    m_bytesPerColumn = bytesPerColumn == 2 || bytesPerColumn == 4 ? bytesPerColumn : 1;
    SetData(m_data);
}

bool THexView::SaveToFile(const QString &fileName, QString &error) const
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(m_data) != m_data.size() || !f.commit()) {
        error = fileName + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}
