/*
 * Carries a file dialog request to the installed presenter or, when there is none, to the common
 * dialog object, and turns pipe-separated filters into Qt's form. The request is both question and
 * answer: showDialog writes the chosen name and filter entry back only after acceptance, so a
 * cancelled dialog leaves it unchanged.
 */
#include "veltrix/app/FileDialogs.h"

#include "common/controls/OpenSaveFileDialog.h"

#include <QApplication>

namespace {

// Built on first use, so a presenter can be installed even while other static objects are still
// being constructed.
FileDialogs::TPresenter &presenter()
{
    static FileDialogs::TPresenter p;
    return p;
}

bool showDialog(TFileDialogRequest &r)
{
    // The common dialog object: a save dialog confirms overwriting the final
    // name (with the default extension added), an open dialog wants a file
    // that exists.
    TOpenSaveFileDialog dialog(QApplication::activeWindow());
    dialog.Options = r.save ? osOverwritePrompt | osHideReadOnly : osMustExist | osHideReadOnly;
    dialog.Filter = r.filter;
    dialog.SetFilterIndex(r.filterIndex);
    dialog.InitialDir = r.initialDir;
    dialog.DefaultExt = r.defaultExt;
    dialog.FileName = r.fileName;
    dialog.Title = r.title;
    if (!(r.save ? dialog.DoFileSave() : dialog.DoFileOpen()))
        return false;
    r.fileName = dialog.FileName;
    r.filterIndex = dialog.FilterIndex();
    return true;
}

} // namespace

FileDialogs::TPresenter FileDialogs::SetPresenter(TPresenter p)
{
    TPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

bool FileDialogs::CanBeAnswered() { return presenter() || TOpenSaveFileDialog::CanBeAnswered(); }

bool FileDialogs::Execute(TFileDialogRequest &request)
{
    return presenter() ? presenter()(request) : showDialog(request);
}

QString FileDialogs::ToQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Takes name and pattern in pairs; a last name without a pattern is dropped. "Symbols
    // (*.sym)|*.sym;*.txt" becomes "Symbols (*.sym *.txt)", the name's own bracket being cut so
    // that the patterns don't appear twice.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << (parts[i].contains(u'(') ? parts[i].section(u'(', 0, 0).trimmed() : parts[i]) + QStringLiteral(" (") +
                   patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}
