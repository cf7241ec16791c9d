#pragma once
// TSymErrorDlg: the symbol file the symbols library refused, with the faulty passage selected
// and the error's line and description below. An ordinary file can be corrected in place;
// Reopen writes the text back (the old file stays intact when that fails) and the window
// opens the file again. A read-only file can only be read.

#include "symedit/model/SymTypes.h"
#include "symedit/ui/SymbolFileText.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class TPlusMemo;

namespace symedit {

class TSymErrorDlg : public QDialog
{
    Q_OBJECT
public:
    // keywords: the symbols library's, shown in the keyword colour.
    TSymErrorDlg(QWidget *owner, const QString &fileName, TFileType fileType, const QString &fontFamily,
                 const QStringList &keywords = {});
    ~TSymErrorDlg() override;

    // Loads the file and marks the error; false (after telling the user) when it cannot be read.
    bool Prepare(const TParseErrorInfo &error);

    TPlusMemo *Memo() const { return m_pMemo; }
    QLabel *Description() const { return m_pDescription; }
    QPushButton *ReopenButton() const { return m_pReopen; }
    QPushButton *CloseButton() const { return m_pClose; }

    // "Error in file '%s' ..." with the name shortened to 30 characters.
    static QString CaptionFor(const QString &fileName, TFileType fileType);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Reopen();

    QString m_fileName;
    TFileType m_fileType;
    TSymbolFileText m_file;
    TPlusMemo *m_pMemo = nullptr;
    QLabel *m_pDescription = nullptr;
    QPushButton *m_pReopen = nullptr;
    QPushButton *m_pClose = nullptr;
};

// True when the user chose Reopen and the corrected text was written into the file.
bool ShowSymbolFileError(QWidget *owner, const QString &fileName, TFileType fileType, const QString &fontFamily,
                         const TParseErrorInfo &error, const QStringList &keywords = {});

} // namespace symedit
