#pragma once

// The find dialog: the text to find with the last 16 searched texts, and
// the options the caller offers (case, whole word, direction).

#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/DialogStructs.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QRadioButton;
class TzentCheckBox;
class TzentLabel;
struct IVTApplication;

// The recent texts, newest first: "Item1" to "Item16" of
// "Software\Zent\Veltrix\6.0\Dialogs\FindText"; empty values are skipped.
QStringList ReadRecentFindTexts();
// Writes the first 16 entries and deletes the values after the last one.
void WriteRecentFindTexts(const QStringList &texts);
// Moves the text to the top, dropping an entry equal to it ignoring case.
void AddRecentFindText(QStringList &texts, const QString &text);

class TFindDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *parent = nullptr);
    ~TFindDialog() override;

    static constexpr int HelpContextId = 11600;

    void SetFindStruct(const TFindStruct &find);
    const TFindStruct &FindStruct() const { return m_find; }
    QStringList RecentTexts() const;
    void accept() override;

    TzentLabel *FindLabel = nullptr;
    QComboBox *SearchComboBox = nullptr;
    TzentCheckBox *MatchCaseBox = nullptr;
    TzentCheckBox *WholeWordBox = nullptr;
    QGroupBox *DirectionGroupBox = nullptr;
    QRadioButton *UpRadio = nullptr;
    QRadioButton *DownRadio = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFindStruct m_find;
    bool m_bShown = false;
};

bool FindDialog(IVTApplication *app, TFindStruct &find);
