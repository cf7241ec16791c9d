/*
 * Lets the user enter a search text and its options, and keeps the recent searches in the registry
 * between runs. The constructor fills the combo box from the stored list, and from then on the box
 * itself holds that list. The caller's struct goes in through SetFindStruct before the first show,
 * showEvent copies it into the controls, and accept copies the controls back and moves the text to
 * the top of the list. The destructor stores the list, so this happens after a cancel too.
 * FindDialog runs these steps in order and hands the struct back after OK.
 */
#include "packages/dialogs/DlgFind.h"

#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QShowEvent>

namespace {
constexpr int MaxRecent = 16;
QString itemName(int n) { return QStringLiteral("Item%1").arg(n); }
} // namespace

QStringList ReadRecentFindTexts()
{
    QStringList texts;
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(DialogSettingsKey(QStringLiteral("FindText"))))
        return texts;
    // Gaps close up while reading: with Item1 "a", Item2 empty and Item3 "c" the list is "a", "c",
    // and the next write stores them as Item1 and Item2 and deletes Item3.
    for (int n = 1; n <= MaxRecent; ++n) {
        const QString text = reg.ReadStringDef(itemName(n), QString());
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

void WriteRecentFindTexts(const QStringList &texts)
{
    try {
        TRegistry reg;
        if (!reg.OpenKey(DialogSettingsKey(QStringLiteral("FindText")), true))
            return;
        // Value numbers start at 1 and list indexes at 0. With three texts Item1 to Item3 are
        // written and Item4 to Item16 are deleted if they exist, so no older entry reappears on
        // the next read.
        for (int n = 1; n <= MaxRecent; ++n) {
            if (n <= texts.size())
                reg.WriteString(itemName(n), texts[n - 1]);
            else if (reg.ValueExists(itemName(n)))
                reg.DeleteValue(itemName(n));
        }
    } catch (const ERegistryException &) {
        // a key that cannot be written keeps the stored list
    }
}

void AddRecentFindText(QStringList &texts, const QString &text)
{
    // Runs from the end, so a removal does not shift the entries still to be compared.
    for (qsizetype i = texts.size() - 1; i >= 0; --i)
        if (texts[i].compare(text, Qt::CaseInsensitive) == 0)
            texts.removeAt(i);
    texts.prepend(text);
    // A new text on a full list makes 17 entries, and the oldest one goes.
    while (texts.size() > MaxRecent)
        texts.removeLast();
}

TFindDialog::TFindDialog(QWidget *parent) : TDialogFrame(parent, HelpContextId, false)
{
    setObjectName(QStringLiteral("FindDialog"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(10, 10, 10, 10);
    FindLabel = new TzentLabel(this);
    SearchComboBox = new QComboBox(this);
    SearchComboBox->setObjectName(QStringLiteral("SearchComboBox"));
    SearchComboBox->setEditable(true);
    SearchComboBox->setMaxVisibleItems(12);
    // Enter must not add the typed text by itself; accept decides where it goes in the list.
    SearchComboBox->setInsertPolicy(QComboBox::NoInsert);
    SearchComboBox->setMinimumWidth(260);
    FindLabel->setBuddy(SearchComboBox);
    g->addWidget(FindLabel, 0, 0);
    g->addWidget(SearchComboBox, 0, 1, 1, 2);
    auto *checks = new QVBoxLayout;
    MatchCaseBox = new TzentCheckBox(this);
    MatchCaseBox->setObjectName(QStringLiteral("MatchCaseBox"));
    WholeWordBox = new TzentCheckBox(this);
    WholeWordBox->setObjectName(QStringLiteral("WholeWordBox"));
    checks->addWidget(MatchCaseBox);
    checks->addWidget(WholeWordBox);
    checks->addStretch(1);
    g->addLayout(checks, 1, 0, 1, 2);
    DirectionGroupBox = new QGroupBox(this);
    DirectionGroupBox->setObjectName(QStringLiteral("DirectionGroupBox"));
    auto *dir = new QHBoxLayout(DirectionGroupBox);
    UpRadio = new QRadioButton(DirectionGroupBox);
    UpRadio->setObjectName(QStringLiteral("UpRadio"));
    DownRadio = new QRadioButton(DirectionGroupBox);
    DownRadio->setObjectName(QStringLiteral("DownRadio"));
    dir->addWidget(UpRadio);
    dir->addWidget(DownRadio);
    g->addWidget(DirectionGroupBox, 1, 2);
    g->setColumnStretch(1, 1);
    // Its topic is reached with F1 only: the row has no Help button.
    g->addLayout(CreateButtonRow(true, false), 2, 0, 1, 3);

    const QSignalBlocker block(SearchComboBox);
    SearchComboBox->addItems(ReadRecentFindTexts());
    setWindowTitle(ZentGetResourceString(DlgFind_Caption));
    FindLabel->setText(ZentGetResourceString(DlgFind_Find));
    MatchCaseBox->setText(ZentGetResourceString(DlgFind_MatchCase));
    WholeWordBox->setText(ZentGetResourceString(DlgFind_WholeWord));
    DirectionGroupBox->setTitle(ZentGetResourceString(DlgFind_Direction));
    UpRadio->setText(ZentGetResourceString(DlgFind_Up));
    DownRadio->setText(ZentGetResourceString(DlgFind_Down));
    setTabOrder(SearchComboBox, MatchCaseBox);
}

// The child widgets still exist in this body, so the list can be read from the combo box. It
// differs from the loaded one after accept has run.
TFindDialog::~TFindDialog() { WriteRecentFindTexts(RecentTexts()); }

QStringList TFindDialog::RecentTexts() const
{
    QStringList texts;
    for (int i = 0; i < SearchComboBox->count(); ++i)
        texts << SearchComboBox->itemText(i);
    return texts;
}

void TFindDialog::SetFindStruct(const TFindStruct &find) { m_find = find; }

void TFindDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The struct is loaded at the first show only. A later show, or one sent by the window system
    // such as a restore, must not overwrite what the user has entered.
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    SearchComboBox->setEditText(m_find.bstrFindText);
    // An option the caller does not offer is hidden but still set, so accept reads its value back
    // from the hidden control.
    MatchCaseBox->setVisible(m_find.Options & foMatchCase);
    MatchCaseBox->setChecked(m_find.bMatchCase != 0);
    WholeWordBox->setVisible(m_find.Options & foWholeWord);
    WholeWordBox->setChecked(m_find.bWholeWord != 0);
    DirectionGroupBox->setVisible(m_find.Options & foDirection);
    (m_find.bSearchUp ? UpRadio : DownRadio)->setChecked(true);
    // Without a text from the caller the newest search is offered, selected below so that typing
    // replaces it.
    if (m_find.bstrFindText.isEmpty() && SearchComboBox->count())
        SearchComboBox->setCurrentIndex(0);
    SearchComboBox->setFocus();
    SearchComboBox->lineEdit()->selectAll();
    adjustSize();
}

void TFindDialog::accept()
{
    m_find.bstrFindText = SearchComboBox->currentText();
    // True is stored as -1, as in COM's VARIANT_BOOL. An incoming 1 therefore comes back as -1.
    m_find.bMatchCase = MatchCaseBox->isChecked() ? -1 : 0;
    m_find.bWholeWord = WholeWordBox->isChecked() ? -1 : 0;
    m_find.bSearchUp = UpRadio->isChecked() ? -1 : 0;
    QStringList texts = RecentTexts();
    AddRecentFindText(texts, m_find.bstrFindText);
    const QSignalBlocker block(SearchComboBox);
    // clear() also empties the edit field, so the text is kept here and put back once the list is
    // refilled.
    const QString current = SearchComboBox->currentText();
    SearchComboBox->clear();
    SearchComboBox->addItems(texts);
    SearchComboBox->setEditText(current);
    TDialogFrame::accept();
}

bool FindDialog(IVTApplication *app, TFindStruct &find)
{
    if (!app)
        return false;
    TFindDialog form(QApplication::activeWindow());
    form.SetFindStruct(find);
    if (ExecPackageDialog(form) != QDialog::Accepted)
        return false;
    // Reached after OK alone; on cancel the caller's struct stays as it was.
    find = form.FindStruct();
    return true;
}
