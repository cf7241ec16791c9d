#include "common/controls/OpenSaveFileDialog.h"

#include "common/AfxMessageBox.h"

#include "common/controls/ControlsTexts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

QStringList TOpenSaveFileDialog::NameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of the text: a
        // description that shows them already keeps its own text.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1String("(") + patterns))
            result.append(description);
        else
            result.append(description + QLatin1String(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

namespace {

TOpenSaveFileDialog::TPresenter &presenter()
{
    static TOpenSaveFileDialog::TPresenter current;
    return current;
}

} // namespace

TOpenSaveFileDialog::TPresenter TOpenSaveFileDialog::SetPresenter(TPresenter newPresenter)
{
    TPresenter previous = std::move(presenter());
    presenter() = std::move(newPresenter);
    return previous;
}

bool TOpenSaveFileDialog::CanBeAnswered() { return presenter() || DesktopAvailable(); }

bool TOpenSaveFileDialog::IsReadOnlyReturn(const QString &fileName)
{
    // The owner's write bit is this platform's read-only attribute: it
    // counts even for a user who could write the file anyway.
    const QFileInfo file(fileName);
    if (file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner)))
        return true;
    const QFileInfo folder(file.absolutePath());
    return folder.exists() && !folder.isWritable();
}

bool TOpenSaveFileDialog::run(bool save)
{
    ReadOnlyTicked = (Options & osReadOnly) != 0;
    // A file refused for being read-only and then a cancel must leave the
    // caller's choice as it was.
    const QString fileName = FileName;
    const QStringList files = Files;
    const int filterIndex = m_filterIndex;
    for (;;) {
        if (!choose(save)) {
            FileName = fileName;
            Files = files;
            m_filterIndex = filterIndex;
            return false;
        }
        // The desktop's dialog refuses such a file and stays open; ours asks
        // again after saying why.
        if (!(Options & osNoReadOnlyReturn) || !IsReadOnlyReturn(FileName))
            break;
        AfxMessageBox(ZentFormat(ControlsTexts::OpenSaveFileDialog_ReadOnlyReturn, {FileName}), mtWarning, MsgButtons({mbOK}));
    }
    if (!save && ReadOnlyTicked)
        Options |= osReadOnly;
    return true;
}

bool TOpenSaveFileDialog::choose(bool save)
{
    if (presenter())
        return presenter()(*this, save);
    // A modal dialog nobody sees would never return: without a desktop the
    // choice is cancelled.
    if (!DesktopAvailable())
        return false;
    QFileDialog dialog(m_parent, Title);
    // The read-only box needs Qt's own dialog, which can take a widget.
    const bool offerReadOnly = !save && !(Options & osHideReadOnly);
    if (offerReadOnly)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                            ? QFileDialog::AnyFile
                       : (Options & osAllowMultiSelect) ? QFileDialog::ExistingFiles
                       : (Options & osMustExist)        ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    if (save && !(Options & osOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!InitialDir.isEmpty())
        dialog.setDirectory(InitialDir);
    if (!DefaultExt.isEmpty())
        dialog.setDefaultSuffix(DefaultExt.startsWith(QLatin1Char('.')) ? DefaultExt.mid(1) : DefaultExt);
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (m_filterIndex >= 1 && m_filterIndex <= filters.size())
            dialog.selectNameFilter(filters[m_filterIndex - 1]);
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    QCheckBox *readOnly = nullptr;
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (offerReadOnly && grid) {
        readOnly = new QCheckBox(ZentGetResourceString(ControlsTexts::OpenSaveFileDialog_OpenReadOnly), &dialog);
        readOnly->setChecked(ReadOnlyTicked);
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    if (readOnly)
        ReadOnlyTicked = readOnly->isChecked();
    Files = dialog.selectedFiles();
    FileName = Files.constFirst();
    const int chosen = int(filters.indexOf(dialog.selectedNameFilter()));
    if (chosen >= 0)
        m_filterIndex = chosen + 1;
    return true;
}

bool TOpenSaveFileDialog::DoFileOpen() { return run(false); }
bool TOpenSaveFileDialog::DoFileSave() { return run(true); }
