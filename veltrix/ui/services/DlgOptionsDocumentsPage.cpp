// The Documents page: file change detection and apply, and the document
// types' own settings (recent lists, line numbers, default folders).
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QTableWidget>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the file change options and the list of recent-file types, and moves the document types'
// settings between the templates and the dialog. fillDocumentTypes adds rows that carry a raw
// template pointer in Qt::UserRole, and writeDocumentTypes follows those pointers back to store
// what the user chose. The templates must therefore outlive the rows. The line number list and the
// folder grid are not created here but must exist before either method runs.
void TOptionsDialog::buildDocuments()
{
    QWidget *body = page(pgDocuments, DlgOptions_PageDocuments);
    auto *form = new QFormLayout(body);
    m_detectChange = check(body, "DetectFileChangeBox", DlgOptions_DetectFileChange);
    m_fileReload = check(body, "FileReloadBox", DlgOptions_FileReload);
    m_autoApply = check(body, "AutoApplyBox", DlgOptions_AutoApply);
    m_autoSaveOnApply = check(body, "AutoSaveOnApplyCheckBox", DlgOptions_AutoSaveOnApply);
    for (QCheckBox *c : {m_detectChange, m_fileReload, m_autoApply, m_autoSaveOnApply})
        form->addRow(c);
    m_recentFiles = new QListWidget(body);
    m_recentFiles->setObjectName(QStringLiteral("RecentFilesListBox"));
    form->addRow(new QLabel(text(DlgOptions_RecentFiles), body));
    form->addRow(m_recentFiles);
    // Reloading and applying depend on detection, so both boxes follow its state.
    connect(m_detectChange, &QCheckBox::toggled, this, [this](bool on) {
        m_fileReload->setEnabled(on);
        m_autoApply->setEnabled(on);
    });
}

// The document types' own settings: which keep a recent list, which text
// types number their lines, and each type's default folder.
void TOptionsDialog::fillDocumentTypes()
{
    if (!m_owners.documents)
        return;
    // Passing the list to the item's constructor appends the item and gives the list ownership.
    // The pointer is stored as a TDocTemplate, and must be read back as that same type before any
    // downcast.
    const auto checkable = [](QListWidget *list, const QString &caption, bool on, TDocTemplate *type) {
        auto *item = new QListWidgetItem(caption, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(type)));
    };
    // Rows are appended and nothing is cleared first, so a second call would list every type
    // twice.
    for (const auto &owned : m_owners.documents->Templates()) {
        TDocTemplate *t = owned.get();
        // A type without a registry subkey gets no row in any of the three lists.
        if (t->RegSubKey().isEmpty())
            continue;
        // Types that always keep a recent list offer no choice and are left out.
        if (t->OpenFilterCount() > 0 && !t->StoreMRUAlways())
            checkable(m_recentFiles, t->FileNewName(), t->StoreMRU(), t);
        // Only text types with a non-empty Reserved() are listed, and that text is also the
        // caption.
        if (auto *text = dynamic_cast<TTextDocTemplate *>(t); text && !text->Reserved().isEmpty())
            checkable(m_lineNumbers, text->Reserved(), text->EditorLineNumbers(), t);
        if (t->OpenFilterCount() > 0) {
            // The row count before the insertion is the index of the new last row.
            const int row = m_dirGrid->rowCount();
            m_dirGrid->insertRow(row);
            auto *kind = new QTableWidgetItem(t->GetOpenFilterName(0));
            // Enabled alone makes the name cell neither editable nor selectable; the path cell
            // beside it keeps the default flags and can be edited.
            kind->setFlags(Qt::ItemIsEnabled);
            kind->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(t)));
            m_dirGrid->setItem(row, 0, kind);
            m_dirGrid->setItem(row, 1, new QTableWidgetItem(t->DefaultPath()));
        }
    }
    m_dirGrid->resizeColumnToContents(0);
    m_dirGrid->setColumnWidth(0, m_dirGrid->columnWidth(0) + 4);
}

// Does the reverse of fillDocumentTypes. Setters run first and WriteSettings last, so that the new
// values are the ones written.
void TOptionsDialog::writeDocumentTypes()
{
    if (!m_owners.documents)
        return;
    const auto typeOf = [](const QVariant &v) { return static_cast<TDocTemplate *>(v.value<void *>()); };
    for (int i = 0; i < m_recentFiles->count(); ++i)
        typeOf(m_recentFiles->item(i)->data(Qt::UserRole))->ChangeStoreMRU(m_recentFiles->item(i)->checkState() == Qt::Checked);
    // The downcast holds because fillDocumentTypes put only templates that passed the dynamic_cast
    // into this list.
    for (int i = 0; i < m_lineNumbers->count(); ++i)
        static_cast<TTextDocTemplate *>(typeOf(m_lineNumbers->item(i)->data(Qt::UserRole)))
            ->SetEditorLineNumbers(m_lineNumbers->item(i)->checkState() == Qt::Checked);
    // Blanks around a path are dropped, and a cleared cell is passed on as an empty path.
    for (int row = 0; row < m_dirGrid->rowCount(); ++row)
        typeOf(m_dirGrid->item(row, 0)->data(Qt::UserRole))->SetDefaultPath(m_dirGrid->item(row, 1)->text().trimmed());
    // Covers all templates, including those that have no row on the page.
    for (const auto &owned : m_owners.documents->Templates())
        owned->WriteSettings();
}
