/*
 * Fills one dialog for two uses and turns the way it was left into a result. The two Show
 * functions build the form on the stack, let one setter choose texts and buttons, and run it
 * through a replaceable presenter. The export use has three ways out besides Cancel: Ignore,
 * Correct with a result code of its own, and a double click that stores the row and then rejects.
 */
#include "symedit/ui/FrmConflict.h"

#include "common/ZentResourceStrings.h"
#include "symedit/ui/texts/DocumentTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace symedit {

namespace {

TConflictFormPresenter &presenter()
{
    // A local static is built at its first use, so a presenter can be set from any place without
    // regard to the order of static initialisation.
    static TConflictFormPresenter p;
    return p;
}

int run(TConflictForm &form) { return presenter() ? presenter()(form) : form.exec(); }

} // namespace

TConflictFormPresenter SetConflictFormPresenter(TConflictFormPresenter p)
{
    // The old presenter goes back to the caller, who can put it in place again; setting an empty
    // one brings back the real modal run.
    TConflictFormPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

TConflictForm::TConflictForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ConflictForm"));
    setWindowTitle(ZentGetResourceString(Doc_ConflictCaption));
    resize(514, 225);
    auto *col = new QVBoxLayout(this);
    m_top = new QLabel(this);
    m_top->setTextFormat(Qt::PlainText);
    m_top->setWordWrap(true);
    col->addWidget(m_top);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbConflicts"));
    col->addWidget(m_list, 1);
    auto *bottom = new QHBoxLayout;
    m_support = new QLabel(ZentGetResourceString(Doc_ConflictSupport), this);
    m_support->setTextFormat(Qt::PlainText);
    bottom->addWidget(m_support, 1);
    m_correct = new QPushButton(ZentGetResourceString(Doc_ConflictCorrect), this);
    m_correct->setObjectName(QStringLiteral("btnCorrect"));
    m_ok = new QPushButton(ZentGetResourceString(Doc_ConflictOk), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(ZentGetResourceString(Doc_ConflictCancel), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_correct->hide();
    for (QPushButton *b : {m_correct, m_ok, m_cancel})
        bottom->addWidget(b);
    col->addLayout(bottom);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The code 10 keeps Correct apart from QDialog's Rejected (0) and Accepted (1).
    connect(m_correct, &QPushButton::clicked, this, [this] { done(kCorrectResult); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (m_style != csExport)
            return;
        // The row is stored before reject() ends the form, because the caller sees only a rejected
        // result and tells a pick from Cancel by PickedRow().
        m_picked = m_list->row(item);
        reject();
    });
}

void TConflictForm::keyPressEvent(QKeyEvent *event)
{
    // Enter arrives here when the focused child leaves it unhandled, as the list does; it then
    // counts as OK, or as Ignore on an export.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);   // Escape rejects
}

QString TConflictForm::ImportLine(const TConflict &c)
{
    const TResStringRec &rec = c.ConflictType == 1 ? Doc_ImpConflict1 : c.ConflictType == 2 ? Doc_ImpConflict2 : Doc_ImpConflictX;
    // The cast drops a sign, and the padding only fills up short numbers: 0x1A becomes "01A",
    // while 0x18FF00 stays "18FF00".
    const QString id = QString::number(std::uint32_t(c.ID), 16).toUpper().rightJustified(3, QLatin1Char('0'));
    return ZentFormat(rec, {c.Name, id});
}

QString TConflictForm::ExportLine(const TSyntaxConflict &c)
{
    static const TResStringRec *const lines[] = {&Doc_ExpConflict1, &Doc_ExpConflict2, &Doc_ExpConflict3,
                                                 &Doc_ExpConflict4, &Doc_ExpConflict5, &Doc_ExpConflict6};
    // The types count from 1 and the table from 0: type 2 takes lines[1], while 0 or 7 falls to
    // the general text.
    const TResStringRec &rec = c.coType >= 1 && c.coType <= 6 ? *lines[c.coType - 1] : Doc_ExpConflictX;
    return ZentFormat(rec, {c.Name});
}

void TConflictForm::SetImportConflicts(const std::vector<TConflict> &conflicts)
{
    m_style = csImport;
    m_top->setText(ZentGetResourceString(Doc_ImportConflictsTop));
    // Lines are appended without clearing the list, so a form is meant to be filled once.
    for (const TConflict &c : conflicts)
        m_list->addItem(ImportLine(c));
    m_support->hide();
    m_cancel->hide();
    m_correct->hide();
}

void TConflictForm::SetExportConflicts(const std::vector<TSyntaxConflict> &conflicts)
{
    m_style = csExport;
    m_top->setText(ZentGetResourceString(Doc_ExportConflictsTop));
    for (const TSyntaxConflict &c : conflicts)
        m_list->addItem(ExportLine(c));
    // Row numbers equal the indices in the conflict vector, which lets the caller use the picked
    // row directly.
    m_support->show();
    m_ok->setText(ZentGetResourceString(Doc_ConflictIgnore));
    m_correct->show();
}

void ShowDBCImportConflicts(QWidget *owner, const std::vector<TConflict> &conflicts)
{
    TConflictForm form(owner);
    form.SetImportConflicts(conflicts);
    run(form);
}

bool ShowDBCExportConflicts(QWidget *owner, const std::vector<TSyntaxConflict> &conflicts, int &index, bool &correct)
{
    TConflictForm form(owner);
    form.SetExportConflicts(conflicts);
    const int result = run(form);
    // A double click on the third line gives index 2, correct false and the return value false, so
    // the export stops and the caller can go to that item.
    correct = result == TConflictForm::kCorrectResult;
    index = form.PickedRow();
    return result == QDialog::Accepted || correct;
}

} // namespace symedit
