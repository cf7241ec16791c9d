/*
 * Collects the unsaved documents from the host's objects and gets a Yes, No or Cancel answer for
 * them. SaveModifiedDialog is the way in: an installed presenter answers first, otherwise the
 * modal form runs, and either result goes through normalised. Both ways take their lines from
 * SaveModifiedLines, the form at its first show event, so the form needs its application pointer
 * before it is executed. The presenter is state shared by the whole process.
 */
#include "packages/dialogs/DlgSaveModified.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

// With an open project Demo, an unsaved A inside it and an unsaved B outside, the result is
// "Demo", "   A", the heading, "   B". Without a project the unsaved names stand unindented and
// the heading is left out, because others stays empty. app must not be null.
QStringList SaveModifiedLines(IVTApplication *app)
{
    QStringList lines;
    const QString indent = QStringLiteral("   ");
    ComPtr<IVTProject> project = app->ActiveProject().as<IVTProject>();
    ComPtr<IProject> privateProject = project ? project.as<IProject>() : ComPtr<IProject>();
    ComPtr<IVTDocuments> documents = app->Documents();
    QStringList others;
    if (project) {
        const QString fullName = project->FullName();
        lines << (fullName.isEmpty() ? project->Name() : QFileInfo(fullName).fileName());
    }
    // The collection counts from 1, and a null collection gives zero rounds.
    for (int i = 1, n = documents ? documents->Count() : 0; i <= n; ++i) {
        ComPtr<IVTDocument> doc = documents->Item(Variant(int32_t(i)));
        if (!doc || doc->IsSaved())
            continue;
        if (!project)
            lines << doc->Name();
        else if (privateProject && privateProject->ContainsFile(doc->FullName()))
            lines << indent + doc->Name();
        else
            others << doc->Name();
    }
    if (!others.isEmpty()) {
        lines << ZentGetResourceString(DlgSaveModified_OtherFiles);
        for (const QString &name : others)
            lines << indent + name;
    }
    return lines;
}

TSaveModifiedDialog::TSaveModifiedDialog(QWidget *parent) : TDialogFrame(parent, 0, false)
{
    setObjectName(QStringLiteral("SaveModifiedDialog"));
    setWindowTitle(QStringLiteral("Veltrix"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    HeaderLabel = new TzentLabel(ZentGetResourceString(DlgSaveModified_Header), this);
    HeaderLabel->setWordWrap(true);
    outer->addWidget(HeaderLabel);
    FilesListBox = new QListWidget(this);
    FilesListBox->setObjectName(QStringLiteral("FilesListBox"));
    // Lines can be read and scrolled, never selected.
    FilesListBox->setSelectionMode(QAbstractItemView::NoSelection);
    // Without focus on the list the keyboard stays with the buttons, where Yes is the default.
    FilesListBox->setFocusPolicy(Qt::NoFocus);
    FilesListBox->setMinimumSize(321, 161);
    outer->addWidget(FilesListBox, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    YesButton = new TzentButton(ZentGetResourceString(DlgSaveModified_YesButton), this);
    YesButton->setObjectName(QStringLiteral("YesButton"));
    YesButton->setDefault(true);
    NoButton = new TzentButton(ZentGetResourceString(DlgSaveModified_NoButton), this);
    NoButton->setObjectName(QStringLiteral("NoButton"));
    CancelButton = new TzentButton(ZentGetResourceString(Veltrix_CancelButton), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (TzentButton *b : {YesButton, NoButton, CancelButton}) {
        b->setMinimumWidth(75);
        row->addWidget(b);
    }
    outer->addLayout(row);
    connect(YesButton, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(NoButton, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(354, 252);
}

void TSaveModifiedDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The list is filled on the first real show only, since addItems appends and would
    // repeat the lines.
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    YesButton->setFocus();
    Guard([this] { FilesListBox->addItems(SaveModifiedLines(m_pApp)); });
}

namespace {

TSaveModifiedPresenter &presenter()
{
    static TSaveModifiedPresenter current;
    return current;
}

// A presenter that returns 0, for example, counts as Cancel too, so callers have three values to
// handle.
int normalised(int result)
{
    // Escape and the title bar's close button reject: that is Cancel.
    return result == mrYes || result == mrNo ? result : int(mrCancel);
}

} // namespace

TSaveModifiedPresenter SetSaveModifiedPresenter(TSaveModifiedPresenter newPresenter)
{
    TSaveModifiedPresenter previous = std::move(presenter());
    // A moved-from std::function has unspecified content; the assignment directly after the move
    // gives it a defined value again.
    presenter() = std::move(newPresenter);
    return previous;
}

bool SaveModifiedDialogCanBeAnswered()
{
    return presenter() || DesktopAvailable();
}

int SaveModifiedDialog(IVTApplication *app)
{
    if (!app)
        return mrNo;
    // The presenter gets the lines without a form being built, so this way needs no desktop.
    if (presenter())
        return normalised(presenter()(SaveModifiedLines(app)));
    TSaveModifiedDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    return normalised(ExecPackageDialog(form));
}
