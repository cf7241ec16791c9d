// TProjectSettingsDialog: edits in one modal dialog the settings of the open
// project and its objects. A category tree selects a page; nothing changes
// before OK, and OK writes every page back through the objects' property
// sets. A page whose object cannot be had (its subsystem is not built, or
// there is no project) is disabled and writes nothing.
#pragma once

#include "platform/com/ComPtr.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct IVTProperties;

// Pages and the numbers callers pass to open one.
enum TProjectSettingsPage : int {
    pspGeneral = 0, pspCAN = 1, pspConnections = 2, pspConnection = 3, pspTracers = 4, pspTracer = 5,
    pspTiming = 7, pspJ1939 = 8, pspJ1939AutoValues = 9
};

// Where the pages read and write: the property sets of the active project
// and of the connections. Either may raise (no such object) or answer null.
struct TProjectSettingsSources {
    std::function<ComPtr<IVTProperties>()> project;
    std::function<ComPtr<IVTProperties>()> connections;
    // The sources of the running application.
    static TProjectSettingsSources FromApplication();
};

class TProjectSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TProjectSettingsDialog(TProjectSettingsSources sources, QWidget *parent = nullptr);
    ~TProjectSettingsDialog() override;

    // Shows the dialog on page (−1 keeps the remembered page); true after OK.
    static bool ShowProjectSettingsDialog(const TProjectSettingsSources &sources, int page, QWidget *parent = nullptr);
    // The page shown last (kept while the program runs).
    static int RememberedPage();
    static void SetRememberedPage(int page);

    int CurrentPage() const;
    void SelectPage(int page);
    // Reads every page from the objects.
    void ReadPages();
    // Writes every enabled page back (the OK button).
    void WritePages();
    bool PageEnabled(int page) const;

    QLineEdit *NameEdit() const { return m_editName; }
    QLineEdit *DescriptionEdit() const { return m_editDescription; }
    QLineEdit *PostLoadCommandEdit() const { return m_editPostLoad; }
    QCheckBox *ProcessRTRCheck() const { return m_chkProcessRTR; }
    QCheckBox *IgnoreRTRLengthCheck() const { return m_chkIgnoreRTRLength; }
    QCheckBox *AutoResetCheck() const { return m_chkAutoReset; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildCANPage();
    QWidget *buildHintPage(const QString &hint);
    QTreeWidgetItem *addNode(const QString &text, int page);
    void loadSize();
    void saveSize() const;

    TProjectSettingsSources m_sources;
    ComPtr<IVTProperties> m_projectProps;
    ComPtr<IVTProperties> m_connectionProps;
    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_editName = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QLineEdit *m_editPostLoad = nullptr;
    QCheckBox *m_chkProcessRTR = nullptr;
    QCheckBox *m_chkIgnoreRTRLength = nullptr;
    QCheckBox *m_chkAutoReset = nullptr;
    QWidget *m_generalPage = nullptr;
    QWidget *m_canPage = nullptr;
    bool m_sizeLoaded = false;
};
