#pragma once
// The trace window's hex view: the data bytes of the selected message in rows of 8, 10 or
// 16 bytes grouped by 1, 2 or 4, and saved to a file as they are.

#include <QByteArray>
#include <QPlainTextEdit>

#include <functional>

class QMenu;

class THexView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit THexView(QWidget *parent = nullptr);
    void SetData(const QByteArray &bytes);
    const QByteArray &Data() const { return m_data; }
    void SetLayout(int bytesPerRow, int bytesPerColumn);
    int BytesPerRow() const { return m_bytesPerRow; }
    int BytesPerColumn() const { return m_bytesPerColumn; }
    // The rows as shown: offset, bytes, characters.
    static QString Format(const QByteArray &bytes, int bytesPerRow, int bytesPerColumn);
    // Writes the bytes through a temporary file; false with the reason.
    bool SaveToFile(const QString &fileName, QString &error) const;

    // The popup: "Save to File...", bytes per row 8, 10 or 16 and per column 1, 2 or 4
    // (the current ones checked). The caller owns the menu.
    QMenu *CreatePopup(QWidget *parent);
    // Asks for the file to save to (empty: cancelled); the all-files save dialog by default.
    std::function<QString()> m_chooseFile;
    // A layout chosen in the popup, to be kept for new views.
    std::function<void(int bytesPerRow, int bytesPerColumn)> m_layoutChosen;
    // A failed save's reason.
    std::function<void(const QString &error)> m_showError;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void saveChosenFile();
    void chooseLayout(int bytesPerRow, int bytesPerColumn);

    QByteArray m_data;
    int m_bytesPerRow = 16, m_bytesPerColumn = 1;
};
