#include "common/AfxMessageBox.h"

#include "common/MessageBoxTexts.h"

#include "platform/threads/MainThread.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <mutex>

namespace {

constexpr TMsgDlgButtons kInstructionFormButtons =
    MsgButtons({mbYes, mbNo, mbOK, mbCancel, mbRetry, mbClose});

struct TButtonInfo
{
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    int result;
    const TResStringRec *caption;
};

// "All" has no standard button of its own; it is added by name.
constexpr TButtonInfo kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes, &AfxTools_ButtonYes},
    {mbNo, QMessageBox::No, mrNo, &AfxTools_ButtonNo},
    {mbOK, QMessageBox::Ok, mrOk, &AfxTools_ButtonOK},
    {mbCancel, QMessageBox::Cancel, mrCancel, &AfxTools_ButtonCancel},
    {mbAbort, QMessageBox::Abort, mrAbort, &AfxTools_ButtonAbort},
    {mbRetry, QMessageBox::Retry, mrRetry, &AfxTools_ButtonRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore, &AfxTools_ButtonIgnore},
    {mbAll, QMessageBox::NoButton, mrAll, &AfxTools_ButtonAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll, &AfxTools_ButtonNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll, &AfxTools_ButtonYesToAll},
    {mbHelp, QMessageBox::Help, mrHelp, &AfxTools_ButtonHelp},
    {mbClose, QMessageBox::Close, mrClose, &AfxTools_ButtonClose},
};

const char *const kResultProperty = "zentModalResult";

QString applicationTitle()
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

QString typeWord(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return ZentGetResourceString(AfxTools_AfxMsgBoxWarning);
    case mtError: return ZentGetResourceString(AfxTools_AfxMsgBoxError);
    case mtInformation: return ZentGetResourceString(AfxTools_AfxMsgBoxInformation);
    case mtConfirmation: return ZentGetResourceString(AfxTools_AfxMsgBoxConfirmation);
    case mtCustom: break;
    }
    return QString();
}

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

void centerOnActiveWindow(QMessageBox &box)
{
    QWidget *active = QApplication::activeWindow();
    if (!active || !active->screen())
        return;
    box.adjustSize();
    const QRect area = active->screen()->availableGeometry();
    box.move(area.left() + (area.width() - box.width()) / 2, area.top() + (area.height() - box.height()) / 2);
}

int showMessageBox(const TMessageBoxRequest &request)
{
    QMessageBox *box = AfxCreateMessageBox(request, QApplication::activeWindow());
    if (request.CenterOnActiveWindow)
        centerOnActiveWindow(*box);
    box->exec();
    const int result = AfxModalResultOf(*box);
    delete box;
    return result;
}

std::mutex &presenterLock()
{
    static std::mutex lock;
    return lock;
}

TMessageBoxPresenter &presenter()
{
    static TMessageBoxPresenter current;
    return current;
}

int present(const TMessageBoxRequest &request)
{
    TMessageBoxPresenter chosen;
    {
        std::lock_guard<std::mutex> guard(presenterLock());
        chosen = presenter();
    }
    if (!chosen)
        chosen = showMessageBox;
    if (platform::MainThread::isMainThread())
        return chosen(request);
    int result = mrCancel;
    // Windows belong to the main thread; a worker waits for its answer.
    if (!platform::MainThread::run([&] { result = chosen(request); }))
        return mrCancel;
    return result;
}

} // namespace

TMessageBoxPresenter SetMessageBoxPresenter(TMessageBoxPresenter newPresenter)
{
    std::lock_guard<std::mutex> guard(presenterLock());
    TMessageBoxPresenter previous = std::move(presenter());
    presenter() = std::move(newPresenter);
    return previous;
}

bool DesktopAvailable()
{
    const QString platform = QGuiApplication::platformName();
    return qEnvironmentVariableIsEmpty("VELTRIX_NO_MESSAGEBOX") && platform != QLatin1String("offscreen")
           && platform != QLatin1String("minimal");
}

bool MessageBoxCanBeAnswered()
{
    {
        std::lock_guard<std::mutex> guard(presenterLock());
        if (presenter())
            return true;
    }
    return DesktopAvailable();
}

TMessageBoxRequest AfxMessageBoxRequest(const QString &instruction, const QString &text, TMsgDlgType type,
                                        TMsgDlgButtons buttons, bool joinInstruction)
{
    TMessageBoxRequest request;
    request.Title = applicationTitle();
    request.Type = type;
    request.Buttons = buttons;
    request.TaskDialog = buttons != 0 && (buttons & ~kInstructionFormButtons) == 0;
    if (request.TaskDialog) {
        request.Instruction = instruction.isEmpty() ? typeWord(type) : instruction;
        request.InstructionIsTypeWord = instruction.isEmpty();
        request.Content = text;
        return request;
    }
    request.Content = text;
    if (joinInstruction && !instruction.isEmpty())
        request.Content = instruction + (instruction.endsWith(u'.') ? QString() : QStringLiteral("."))
                          + QStringLiteral("\r\n\r\n") + text;
    // The sets a system message box shows are placed by the system; the
    // others are centred on the active window's screen.
    static const TMsgDlgButtons systemSets[] = {
        MsgButtons({mbYes, mbNo}), MsgButtons({mbOK}), MsgButtons({mbYes, mbNo, mbCancel}),
        MsgButtons({mbOK, mbCancel}), MsgButtons({mbCancel, mbRetry}), MsgButtons({mbAbort, mbRetry, mbIgnore})};
    request.CenterOnActiveWindow = std::find(std::begin(systemSets), std::end(systemSets), buttons) == std::end(systemSets);
    return request;
}

int AfxMessageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    return present(AfxMessageBoxRequest(caption, text, type, buttons, false));
}

int AfxShowMessageBox(const TMessageBoxRequest &request) { return present(request); }

int AfxMessageBox(const TResStringRec &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return AfxMessageBox(ZentGetResourceString(text), type, buttons, QString());
}

int AfxMessageBox(const QString &instruction, const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return present(AfxMessageBoxRequest(instruction, text, type, buttons, true));
}

QMessageBox *AfxCreateMessageBox(const TMessageBoxRequest &request, QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(request.Title);
    box->setIcon(iconOf(request.Type));
    if (request.TaskDialog && !request.Instruction.isEmpty()) {
        box->setText(request.Instruction);
        box->setInformativeText(request.Content);
    } else {
        box->setText(request.Content);
    }
    for (const TButtonInfo &info : kButtons) {
        if (!HasButton(request.Buttons, info.button))
            continue;
        QAbstractButton *button = info.standard != QMessageBox::NoButton
                                      ? static_cast<QAbstractButton *>(box->addButton(info.standard))
                                      : box->addButton(QString(), QMessageBox::YesRole);
        button->setText(ZentGetResourceString(*info.caption));
        button->setProperty(kResultProperty, info.result);
        if (info.result == request.DefaultResult)
            if (auto *push = qobject_cast<QPushButton *>(button))
                box->setDefaultButton(push);
    }
    if (request.Buttons == 0) {
        QPushButton *ok = box->addButton(QMessageBox::Ok);
        ok->setText(ZentGetResourceString(AfxTools_ButtonOK));
        ok->setProperty(kResultProperty, int(mrOk));
    }
    return box;
}

int AfxModalResultOf(const QMessageBox &box)
{
    // Closed without a button (Escape without a cancel button): Cancel.
    const QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return mrCancel;
    const QVariant result = clicked->property(kResultProperty);
    return result.isValid() ? result.toInt() : int(mrCancel);
}
