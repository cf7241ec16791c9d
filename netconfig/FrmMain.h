#pragma once

// TMainForm, the main window of the nets configuration program: menus, tool
// bar and status bar over a tab with the computer's name and the tree of
// devices, hardware and nets. It is thin over TNetConfiguration, which holds
// the tree and does the work; the window draws, asks, and keeps the user's
// settings (position, columns, language, style).

#include "common/ZentResourceStrings.h"
#include "netconfig/NetConfiguration.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QMessageBox;
class TzentLocalizer;
class TzentMDITabSet;

namespace NetConfig {

class TNetGrid;
class TNetForm;

class TMainForm : public QMainWindow, public IzentLocalizerListener
{
    Q_OBJECT

public:
    // language: the command line's choice (0 none, 7 German, 9 English).
    explicit TMainForm(int commandLineLanguage = 0, QWidget *parent = nullptr);
    ~TMainForm() override;

    TNetConfiguration &Config() { return *m_config; }
    void UpdateTexts() override;
    void RedisplayGrid();
    TListEntr *SelectedItem() const;
    void SelectItem(TListEntr *entry);
    void ShowStatus(const QString &text);
    void SetLanguage(int language); // 0 automatic, 7 German, 9 English
    int Language() const { return m_nLanguage; }
    void SetDarkStyle(bool dark);
    bool DarkStyle() const { return m_bDarkStyle; }
    void SetShowHandles(bool show);
    void SetShowBinding(bool show);
    // The open net editor, while one is shown.
    TNetForm *NetEditor() const { return m_netEditor; }
    static int LanguageFromCommandLine(const QStringList &arguments);

    QAction *FileSave, *FileExit, *EditNew, *EditDelete, *EditProperties, *HelpContents, *HelpAbout, *ExpandAll,
        *CollapseAll, *ViewHandles, *ViewBinding, *DeviceNumbersHex, *ViewRefresh, *LanguageAuto, *LanguageGerman,
        *LanguageEnglish, *StyleWindows, *StyleDark;
    TNetGrid *Grid;
    TzentMDITabSet *MDITabSet;
    QLabel *tbxInfoLabel, *tbxModifiedLabel;
    QTimer *Timer1;

    void DoFileSave();
    void DoEditNew();
    void DoEditDelete();
    void DoEditProperties();
    void DoViewRefresh();
    void DoHelpAbout();
    QMessageBox *CreateAboutBox();
    void DoHelpContents();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void ReadSettings(int commandLineLanguage);
    void WriteSettings();
    void UpdateActions();
    void LayoutColumns();
    void ShowError(const ENetConfigError &e);
    bool EditNetWithDialog(TNetItem *net);

    std::unique_ptr<TNetConfiguration> m_config;
    std::unique_ptr<TzentLocalizer> m_localizer;
    QMenu *m_fileMenu, *m_settingsMenu, *m_languageMenu, *m_styleMenu, *m_editMenu, *m_viewMenu, *m_helpMenu;
    QWidget *m_bottomPaintBox;
    TNetForm *m_netEditor = nullptr;
    int m_nLanguage = 0;
    bool m_bDarkStyle = false;
    bool m_bShowHandles = false, m_bShowBinding = false;
    bool m_shown = false;
    int m_treeWidth = 250;
};

} // namespace NetConfig
