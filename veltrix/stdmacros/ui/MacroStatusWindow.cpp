#include "veltrix/stdmacros/ui/MacroStatusWindow.h"

#include "platform/threads/MainThread.h"
#include "veltrix/app/App.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/stdmacros/ui/TextOutputWindow.h"

#include "veltrix/ui/services/FontsColors.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

namespace {
TMacroStatusWindow::TCommandFinder &commandFinder()
{
    static TMacroStatusWindow::TCommandFinder finder;
    return finder;
}

QAction *findCommand(const char *name)
{
    const QString command = QLatin1String(name);
    if (commandFinder())
        return commandFinder()(command);
    TApplication *app = TApplication::Instance();
    return app ? app->FindCommandAction(command) : nullptr;
}
} // namespace

TMacroStatusWindow::TMacroStatusWindow(QWidget *parent) : TToolClient(parent), m_wndText(new TTextOutputWindow(this))
{
    setWindowTitle(ZentGetResourceString(MacStat_Caption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wndText);
    resize(197, 319);
    setFocusPolicy(Qt::StrongFocus);
    m_updateTimer.setInterval(100);
    connect(&m_updateTimer, &QTimer::timeout, this, &TMacroStatusWindow::UpdateTimerTimer);
    UIElementChanged();
    if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
        files->SetStatusTool(this);
}

TMacroStatusWindow::~TMacroStatusWindow()
{
    // The macro files no longer reach the window; their lines are dropped.
    if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
        files->SetStatusTool(nullptr);
}

void TMacroStatusWindow::SetMacro(TStandardMacroFile *macro)
{
    if (macro && hostWindow())
        setWindowTitle(macro->DisplayName());
    if (macro != m_macro)
        Clear();
    m_macro = macro;
}

void TMacroStatusWindow::Clear()
{
    m_wndText->Clear();
    std::lock_guard lock(m_eventsLock);
    m_newEvents.clear();
}

void TMacroStatusWindow::takeOverPending()
{
    std::vector<TPending> pending;
    {
        std::lock_guard lock(m_eventsLock);
        pending.swap(m_newEvents);
    }
    QStringList lines;
    for (const TPending &p : pending) {
        if (!p.append) {
            lines << p.text;
        } else if (!lines.isEmpty()) {
            lines.last() += p.text;
        } else {
            m_wndText->AppendToLast(p.text);
        }
    }
    if (!lines.isEmpty())
        m_wndText->AddLines(lines);
}

void TMacroStatusWindow::AddEvent(const QString &text)
{
    if (platform::MainThread::isMainThread()) {
        takeOverPending();
        m_wndText->Add(text);
        return;
    }
    std::lock_guard lock(m_eventsLock);
    m_newEvents.push_back({text, false});
}

void TMacroStatusWindow::AppendToLastEvent(const QString &text)
{
    std::lock_guard lock(m_eventsLock);
    if (!m_newEvents.empty() && !m_newEvents.back().append) {
        m_newEvents.back().text += text;
        return;
    }
    if (platform::MainThread::isMainThread() && m_newEvents.empty()) {
        m_wndText->AppendToLast(text);
        return;
    }
    // From the worker with no line pending: the view's last line belongs to
    // the main thread, so the append waits for the next take-over.
    m_newEvents.push_back({text, true});
}

void TMacroStatusWindow::MacroStarted()
{
    Clear();
    m_updateTimer.start();
}

void TMacroStatusWindow::MacroStopped()
{
    m_updateTimer.stop();
    takeOverPending();
}

void TMacroStatusWindow::UpdateTimerTimer()
{
    takeOverPending();
}

bool TMacroStatusWindow::OnTranslateAccelerator(QKeyCombination key)
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (!files || !files->RunningMacro() || !m_macro)
        return false;
    // The stop command's own shortcut, as the user has it now, goes on to
    // the main window, which stops the macro.
    QAction *stop = findCommand("MacroStop");
    if (stop && !stop->shortcut().isEmpty() && stop->shortcut()[0] == key)
        return false;
    // The modifiers pressed on the way to a shortcut (Ctrl, then Shift, then
    // M) are no key of their own: they would wake the macro before the stop.
    switch (key.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    m_macro->KeyPressed();
    return true;
}

void TMacroStatusWindow::keyPressEvent(QKeyEvent *event)
{
    if (OnTranslateAccelerator(event->keyCombination()))
        event->accept();
    else
        TToolClient::keyPressEvent(event);
}

void TMacroStatusWindow::SetCommandFinder(TCommandFinder finder) { commandFinder() = std::move(finder); }

QMenu *TMacroStatusWindow::BuildPopupMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (const char *name : {"MacroRun", "MacroStop"})
        if (QAction *a = findCommand(name))
            menu->addAction(a);
    menu->addSeparator();
    menu->addAction(ZentGetResourceString(MacStat_ClearAllCommand), this, [this] { Clear(); });
    if (QAction *hide = findCommand("WindowHide")) {
        menu->addSeparator();
        menu->addAction(hide);
    }
    return menu;
}

void TMacroStatusWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The window becomes the active one first: Hide Window hides it.
    setFocus(Qt::PopupFocusReason);
    std::unique_ptr<QMenu> menu(BuildPopupMenu(this));
    menu->exec(event->globalPos());
    event->accept();
}

void TMacroStatusWindow::UIElementChanged()
{
    TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(kObjectKind));
    if (!element)
        return;
    m_wndText->SetTextFont(element->Font());
    TTextOutputWindow::TColors colors = m_wndText->Colors();
    auto take = [element](const char *id, QColor &fore, QColor &back) {
        if (TDisplayItem *item = element->FindDisplayItem(QString::fromLatin1(id))) {
            fore = FontsColors::ToQColor(item->ForeColor());
            back = FontsColors::ToQColor(item->BackColor());
        }
    };
    take("text", colors.textFore, colors.textBack);
    take("comment", colors.commentFore, colors.commentBack);
    take("error", colors.errorFore, colors.errorBack);
    m_wndText->SetColors(colors);
}
