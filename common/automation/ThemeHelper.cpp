#include "common/automation/ThemeHelper.h"

#include <QApplication>
#include <QEvent>

#include <memory>

namespace {

TzentThemeManager *g_active = nullptr;
QPointer<QWidget> g_mainForm;

} // namespace

TzentThemeManager::TzentThemeManager()
{
    // The handler is the application's event filter; the newest manager is
    // the one that answers.
    g_active = this;
    if (qApp)
        qApp->installEventFilter(this);
}

TzentThemeManager::~TzentThemeManager()
{
    if (g_active == this)
        g_active = nullptr;
    if (qApp)
        qApp->removeEventFilter(this);
}

TzentThemeManager *TzentThemeManager::active() { return g_active; }

TzentThemeManager *TzentThemeManager::instance()
{
    static std::unique_ptr<TzentThemeManager> manager;
    if (!g_active && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        manager = std::make_unique<TzentThemeManager>();
        // Gone with the application object, as the unit's finalisation does.
        QObject::connect(qApp, &QObject::destroyed, [] { manager.reset(); });
    }
    return g_active;
}

void TzentThemeManager::setMainForm(QWidget *form)
{
    g_mainForm = form;
}

QWidget *TzentThemeManager::mainForm()
{
    if (g_mainForm)
        return g_mainForm;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->parentWidget() && w->isWindow())
            return w;
    return nullptr;
}

bool TzentThemeManager::eventFilter(QObject *watched, QEvent *event)
{
    // Only the application's own notices count: the same change also reaches
    // every widget, and one repaint per change is enough.
    if (watched == qApp && g_active == this) {
        const QEvent::Type t = event->type();
        if (t == QEvent::ThemeChange || t == QEvent::ApplicationPaletteChange || t == QEvent::StyleChange)
            themeChanged();
    }
    return false;
}

void TzentThemeManager::themeChanged()
{
    if (OnThemeChange)
        OnThemeChange(this);
    if (QWidget *form = mainForm()) {
        form->update();
        for (QWidget *child : form->findChildren<QWidget *>())
            child->update();
    }
}

namespace {

// Made with the application object, as the unit's initialisation does: a
// style change before the first window is named still repaints it.
void createThemeManager()
{
    TzentThemeManager::instance();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(createThemeManager)
