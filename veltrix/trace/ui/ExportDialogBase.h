#pragma once
// TExportDialogBase: the frame both trace export dialogs share: the target file row (an
// editable list of the recent files and a browse button), the pages, OK and Cancel, and the
// wiring that keeps the file name and the page in step through the dialog's rules. A
// dialog builds its own rows and pages between beginFrame and endFrame:
//
//   QFormLayout *form = beginFrame(pathLabel);
//   form->addRow(...);
//   endFrame({{buildTextPage(), textCaption}, {buildCSVPage(), csvCaption}});

#include "veltrix/trace/ui/ExportPathPages.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <utility>

class QComboBox;
class QFormLayout;
class QPushButton;
class QTabWidget;

class TExportDialogBase : public QDialog
{
    Q_OBJECT

public:
    ~TExportDialogBase() override;

    void SetFilename(const QString &name) { m_strFilename = name; }
    QString Filename() const { return m_strFilename; }
    void SetRecentFiles(const QStringList &files) { m_recentFiles = files; }
    void SetEnableBrowsing(bool on) { m_fEnableBrowsing = on; }
    QTabWidget *Pages() const { return m_pages; }
    QComboBox *PathCombo() const { return m_path; }
    // Fills the widgets from the settings (done before showing).
    virtual void Prepare() = 0;
    // Shows the dialog modally at fileName; true and the chosen file after OK.
    bool Run(QString &fileName, const QStringList &recentFiles);

protected:
    TExportDialogBase(QWidget *parent, const QString &objectName, const QString &caption);

    // The dialog's rules for the path and the page.
    virtual IExportPathPages &pathPages() = 0;
    // The save dialog of the browse button; a chosen file goes to takeChosenFile.
    virtual void browse() = 0;

    // The top of the dialog: the file row under pathLabel, in a form the dialog adds its
    // own rows to.
    QFormLayout *beginFrame(const QString &pathLabel);
    // Below the form: the pages and the buttons; from now on the path and the page follow
    // each other.
    void endFrame(const QList<std::pair<QWidget *, QString>> &pages);
    // The file row from the recent files (only while browsing is allowed) and the rules' path.
    void fillPath();
    void takeChosenFile(const QString &file);

    // Set while the dialog fills its widgets, so that their signals change no rule.
    bool m_filling = false;
    QString m_strFilename;
    QStringList m_recentFiles;
    bool m_fEnableBrowsing = true;
    QComboBox *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    QTabWidget *m_pages = nullptr;

private:
    void pageChosen(int page);
    void pathLeft();
};
