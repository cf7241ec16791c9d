#include "veltrix/app/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

FileDialogs::TPresenter &presenter()
{
    static FileDialogs::TPresenter p;
    return p;
}

bool showDialog(TFileDialogRequest &r)
{
    QWidget *parent = QApplication::activeWindow();
    const QStringList filters = FileDialogs::ToQtFilter(r.filter).split(QStringLiteral(";;"));
    QString selected = filters.value(r.filterIndex - 1);
    QString initial = r.fileName.isEmpty() ? r.initialDir : QDir(r.initialDir).filePath(r.fileName);
    const QString chosen = r.save ? QFileDialog::getSaveFileName(parent, QString(), initial, filters.join(";;"), &selected)
                                  : QFileDialog::getOpenFileName(parent, QString(), initial, filters.join(";;"), &selected);
    if (chosen.isEmpty())
        return false;
    r.fileName = chosen;
    r.filterIndex = int(filters.indexOf(selected)) + 1;
    return true;
}

} // namespace

FileDialogs::TPresenter FileDialogs::SetPresenter(TPresenter p)
{
    TPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

bool FileDialogs::Execute(TFileDialogRequest &request)
{
    return presenter() ? presenter()(request) : showDialog(request);
}

QString FileDialogs::ToQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << (parts[i].contains(u'(') ? parts[i].section(u'(', 0, 0).trimmed() : parts[i]) + QStringLiteral(" (") +
                   patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}
