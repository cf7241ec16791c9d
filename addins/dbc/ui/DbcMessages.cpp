/*
 * Shows a message and returns the button chosen, either through a replaceable presenter or through
 * a QMessageBox. ShowMessage settles the title and line endings first, so both routes get the same
 * text; boxAnswer is reached when no presenter is set. The presenter is one object shared by all
 * callers.
 */
#include "addins/dbc/ui/DbcMessages.h"

#include "common/CommonTexts.h"

#include <QApplication>
#include <QMessageBox>

namespace dbcaddin {
namespace {

TMessagePresenter &presenter()
{
    static TMessagePresenter p;
    return p;
}

QString kindCaption(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Error: return ZentGetResourceString(AfxTools_AfxMsgBoxError);
    case TMsgKind::Warning: return ZentGetResourceString(AfxTools_AfxMsgBoxWarning);
    case TMsgKind::Information: return ZentGetResourceString(AfxTools_AfxMsgBoxInformation);
    case TMsgKind::Confirmation: return ZentGetResourceString(AfxTools_AfxMsgBoxConfirmation);
    }
    return QString();
}

// Without a QApplication nothing is shown and a yes/no question is answered with No, so an
// unattended caller does not get consent by default.
int boxAnswer(TMsgKind kind, const QString &caption, const QString &text, int buttons)
{
    // A module loaded by a program without widgets has no box to show.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return buttons == mbYesNo ? idNo : idOK;
    const QMessageBox::Icon icon = kind == TMsgKind::Error ? QMessageBox::Critical
        : kind == TMsgKind::Warning                        ? QMessageBox::Warning
        : kind == TMsgKind::Confirmation                   ? QMessageBox::Question
                                                           : QMessageBox::Information;
    QMessageBox box(icon, caption, text,
                    buttons == mbYesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    const int r = box.exec();
    return r == QMessageBox::Yes ? idYes : r == QMessageBox::No ? idNo : idOK;
}

} // namespace

TMessagePresenter SetMessagePresenter(TMessagePresenter p)
{
    // After the swap, p holds the presenter that was set before, which lets a caller put it back
    // later.
    std::swap(presenter(), p);
    return p;
}

int ShowMessage(TMsgKind kind, const QString &text, int buttons, const QString &caption)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString title = caption.isEmpty() ? kindCaption(kind) : caption;
    if (presenter())
        return presenter()(kind, title, shown, buttons);
    return boxAnswer(kind, title, shown, buttons);
}

} // namespace dbcaddin
