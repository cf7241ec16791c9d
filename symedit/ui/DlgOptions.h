#pragma once
// TOptionsDlg: the symbol editor's user settings — language, status bar, number and bit
// position formats, defaults of new files and symbols, the bit grid's colours and text style,
// and the two CANdb import options. It edits working copies and writes them to the settings
// object and the model only on OK, so Cancel (also after "Reset Colors") changes nothing.

#include "symedit/ui/OptionsRules.h"

#include <QDialog>

#include <functional>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TzentColorBox;

namespace symedit {

class TAppSymbols;
class TGLMisc;
class TIInterfaceHelper;

class TOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    TOptionsDlg(QWidget *owner, TGLMisc &misc, TAppSymbols &model, const OptionsRules::TCANdbOptions &candb);

    QListWidget *PageList() const { return m_pPages; }
    QStackedWidget *PageStack() const { return m_pStack; }
    QComboBox *LanguageList() const { return m_pLanguage; }
    QComboBox *TypeList() const { return m_pType; }
    QComboBox *LengthList() const { return m_pLength; }
    QSpinBox *LengthEdit() const { return m_pLengthEdit; }
    QListWidget *ElementList() const { return m_pElements; }
    TzentColorBox *ElementColor() const { return m_pVarColor; }
    QPlainTextEdit *Warnings() const { return m_pWarnings; }
    QPushButton *ResetColorsButton() const { return m_pReset; }
    QCheckBox *OptimizeEnumsBox() const { return m_pOptimizeEnums; }
    QCheckBox *AssignMuxVtNamesBox() const { return m_pAssignMux; }
    const std::vector<TLayoutColor> &WorkingColors() const { return m_colors; }

    // The hidden gesture: Ctrl + double-click with no entry selected adds "Advanced" once.
    void PageListDoubleClicked(bool control);
    // The topic of Help and F1: the shown page's, 14001 to 14003, 14000.
    int PageHelpContext() const;
    // Chooses a colour for the selected element.
    void SetElementColor(TLayoutColor color);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGeneral();
    QWidget *buildLayout();
    QWidget *buildItems();
    QWidget *buildAdvanced();
    void load();
    void store();
    void elementChanged();
    void refreshWarnings();
    void typeChanged();
    void resetColors();

    TGLMisc &m_misc;
    TAppSymbols &m_model;
    OptionsRules::TCANdbOptions m_candb;
    std::vector<TLayoutColor> m_colors;
    TLayoutColor m_textColor = 0, m_selColor = 0;
    bool m_fAdvancedListed = false;
    int m_nLastType = 0;

    QListWidget *m_pPages = nullptr;
    QStackedWidget *m_pStack = nullptr;
    QCheckBox *m_pStatusBar = nullptr;
    QComboBox *m_pLanguage = nullptr, *m_pColorStyle = nullptr, *m_pMotorola = nullptr, *m_pIntel = nullptr;
    QRadioButton *m_pDecimal = nullptr, *m_pHex = nullptr;
    QComboBox *m_pDefaultFormat = nullptr, *m_pBitIndex = nullptr;
    QCheckBox *m_pShowName = nullptr, *m_pShowHint = nullptr, *m_pAutoSize = nullptr, *m_pAutoDataLen = nullptr;
    TzentColorBox *m_pTextColor = nullptr, *m_pSelColor = nullptr, *m_pVarColor = nullptr;
    QListWidget *m_pElements = nullptr;
    QPlainTextEdit *m_pWarnings = nullptr;
    QPushButton *m_pReset = nullptr;
    QComboBox *m_pType = nullptr, *m_pLength = nullptr;
    QSpinBox *m_pLengthEdit = nullptr;
    QCheckBox *m_pOptimizeEnums = nullptr, *m_pAssignMux = nullptr;
};

// What the DBC add-in registered for the editor allows (none registered: nothing).
OptionsRules::TCANdbOptions RegisteredCANdbOptions(const TIInterfaceHelper &helper);

} // namespace symedit
