/*
 * Makes F1 without modifiers open the program's help from a text browser, by means of an event
 * filter that swallows the key.
 */
#include "veltrix/ui/views/BrowserHelp.h"

#include "veltrix/app/AppHelp.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextBrowser>

namespace {

class TF1Filter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // The context is read at each key press, so a property changed after Install still counts.
        AppHelp::ShowContext(watched->property("HelpContext").toInt());
        return true;
    }
};

} // namespace

void BrowserHelp::Install(QTextBrowser *browser)
{
    // The browser is also the filter's parent, so Qt deletes both together.
    if (browser)
        browser->installEventFilter(new TF1Filter(browser));
}
