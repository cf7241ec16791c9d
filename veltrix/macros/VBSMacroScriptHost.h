// TVBSMacroScriptHost: the message and input boxes of VBS macros. Scripts
// run on a worker or on the main thread; the boxes are always shown by the
// main thread (a worker waits for the answer, and a stopped run gets the
// answer of nobody there). The boxes themselves come from TVBSMacroHost.
#pragma once

#include "platform/script/ScriptHost.h"

#include <QList>

#include <stop_token>

class TVBSMacroScriptHost final : public vbs::ScriptHost
{
public:
    explicit TVBSMacroScriptHost(std::stop_token stop = {}) : m_stop(std::move(stop)) {}

    int msgBox(const QString &prompt, int buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool &cancelled) override;

    // The language's results of the buttons of a MsgBox style, in the order
    // shown (vbOK 1, vbCancel 2, vbAbort 3, vbRetry 4, vbIgnore 5, vbYes 6,
    // vbNo 7); an unknown button set shows OK alone.
    static QList<int> ButtonsOf(int style);
    // The 0-based position of the default button (256, 512, 768), inside the set.
    static int DefaultButtonOf(int style);
    // The icon of a style: 16 critical, 32 question, 48 exclamation, 64 information, 0 none.
    static int IconOf(int style) { return style & 0x70; }
    // The answer when nobody can be asked: Cancel where the box offers it
    // (as closing it would), else its default button.
    static int UnansweredResult(int style);

private:
    std::stop_token m_stop;
};
