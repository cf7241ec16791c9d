/*
 * Answers a script's box calls through the handlers in TVBSMacroHost, run by way of the main
 * thread. Without a handler, or when the call is cancelled, the script gets a fallback worked out
 * from the style bits.
 */
#include "veltrix/macros/VBSMacroScriptHost.h"

#include "platform/threads/MainThread.h"
#include "veltrix/macros/VBSMacroHost.h"

QList<int> TVBSMacroScriptHost::ButtonsOf(int style)
{
    switch (style & 0x0F) {
    case 1: return {1, 2};
    case 2: return {3, 4, 5};
    case 3: return {6, 7, 2};
    case 4: return {6, 7};
    case 5: return {4, 2};
    default: return {1};
    }
}

int TVBSMacroScriptHost::DefaultButtonOf(int style)
{
    // Style 292 (256 + 32 + 4) gives index 1 in {6, 7}, so No. 768 gives index 3, past the largest
    // set, and falls back to the first button.
    const int index = (style & 0x300) >> 8;
    return index < ButtonsOf(style).size() ? index : 0;
}

int TVBSMacroScriptHost::UnansweredResult(int style)
{
    const QList<int> buttons = ButtonsOf(style);
    return buttons.contains(2) ? 2 : buttons.value(DefaultButtonOf(style), 1);
}

int TVBSMacroScriptHost::msgBox(const QString &prompt, int buttons, const QString &title)
{
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    if (!host.msgBox)
        return UnansweredResult(buttons);
    // Set beforehand, because a stop request can end the wait without the box having been shown.
    int result = UnansweredResult(buttons);
    platform::MainThread::run([&] { result = host.msgBox(prompt, buttons, title); }, m_stop);
    return result;
}

QString TVBSMacroScriptHost::inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                      bool &cancelled)
{
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    // Holds for the early return; an empty text alone would not tell a cancelled box from an empty
    // answer.
    cancelled = true;
    if (!host.inputBox)
        return QString();
    QString text;
    bool ok = false;
    platform::MainThread::run([&] { ok = host.inputBox(prompt, title, defaultText, &text); }, m_stop);
    cancelled = !ok;
    return ok ? text : QString();
}
