/*
 * Leads help requests from dialogs to one viewer per process. InstallDialogHelp stores a context
 * as a property of the dialog, the lookups climb the parent chain for such properties, and
 * ShowHelpContext hands the number found to the viewer.
 */
#include "symedit/ui/dialogs/DialogHelp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QShortcut>
#include <QVariant>

namespace symedit {

namespace {

THelpViewer &viewer()
{
    static THelpViewer v;
    return v;
}

} // namespace

THelpViewer SetHelpViewer(THelpViewer v)
{
    THelpViewer previous = std::move(viewer());
    viewer() = std::move(v);
    return previous;
}

void ShowHelpContext(int context)
{
    if (viewer())
        viewer()(context);
}

int WidgetHelpContext(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property("helpContext");
        // A context of 0 counts as none, so the search goes on to the parent.
        if (v.isValid() && v.toInt() > 0)
            return v.toInt();
    }
    return 0;
}

void InstallDialogHelp(QDialog &dialog, int context, QDialogButtonBox *buttons, std::function<int()> dialogTopic)
{
    dialog.setProperty("helpContext", context);
    // dialogTopic runs at each request, not at installation, so a dialog of pages answers for the
    // page shown at that moment.
    auto topic = [&dialog, dialogTopic = std::move(dialogTopic)] {
        return dialogTopic ? dialogTopic() : WidgetHelpContext(&dialog);
    };
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &dialog, [&dialog, topic] {
        // The walk stops below the dialog, or the dialog's own property would win over
        // dialogTopic.
        for (const QWidget *w = dialog.focusWidget(); w && w != &dialog; w = w->parentWidget()) {
            const QVariant v = w->property("helpContext");
            if (v.isValid() && v.toInt() > 0)
                return ShowHelpContext(v.toInt());
        }
        ShowHelpContext(topic());
    });
    if (buttons)
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [topic] { ShowHelpContext(topic()); });
}

} // namespace symedit
