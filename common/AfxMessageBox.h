#pragma once

#include "common/CommonTexts.h"

#include <QString>

#include <cstdint>
#include <functional>

// Message types and buttons of the suite's message boxes, with their numbers.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };
enum TMsgDlgBtn {
    mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
// A set of TMsgDlgBtn: bit n for button n.
using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons)
{
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn b : buttons)
        set = TMsgDlgButtons(set | (1u << b));
    return set;
}
constexpr bool HasButton(TMsgDlgButtons set, TMsgDlgBtn button) { return (set >> button) & 1; }

// Modal results: the identifier of the button pressed.
enum TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};


// What a message box shows, resolved from the caller's arguments.
struct TMessageBoxRequest
{
    QString Title;           // the application's title
    QString Instruction;     // main instruction (the box's text); empty for the one-text form
    QString Content;         // the message (informative text; the text itself in the one-text form)
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons = 0;
    bool TaskDialog = false;        // the instruction-and-content form
    bool CenterOnActiveWindow = false;
    // The modal result of the button that Enter presses; none: the toolkit's choice.
    int DefaultResult = mrNone;
    // The instruction is only the type's word ("Error"), put there for a box
    // whose caller gave none; a line of text already says the kind.
    bool InstructionIsTypeWord = false;
};

// Shows a request and returns the modal result. The default shows a
// QMessageBox; tests (and hosts without a user) install their own.
using TMessageBoxPresenter = std::function<int(const TMessageBoxRequest &request)>;
// Installs a presenter and returns the previous one; an empty one restores the default.
TMessageBoxPresenter SetMessageBoxPresenter(TMessageBoxPresenter presenter);
// Whether the process has a desktop to show windows on: not the offscreen or
// minimal platform, and VELTRIX_NO_MESSAGEBOX not set.
bool DesktopAvailable();
// Whether a message box can be answered: a presenter answers in place of the
// desktop, or there is a desktop. Without either nothing can be asked.
bool MessageBoxCanBeAnswered();

// The one way the suite shows a message:
// - buttons only of Yes, No, OK, Cancel, Retry, Close: the instruction form,
//   with `caption` as main instruction, or by type the localized "Warning",
//   "Error", "Information" or "Confirm" (none for custom), and `text` below it;
// - any other set: one text.
// The window title is the application's title. Shown by the main thread:
// called on another thread the call waits for the main thread to show it.
int AfxMessageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption = QString());
int AfxMessageBox(const TResStringRec &text, TMsgDlgType type, TMsgDlgButtons buttons);
// With a main instruction above the message. Where the instruction form is
// not used, the text is the instruction, a full stop unless it ends with one,
// an empty line and the message.
int AfxMessageBox(const QString &instruction, const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);

// Shows a request the caller made (a title of its own, say) as the calls
// above do: through the presenter, on the main thread.
int AfxShowMessageBox(const TMessageBoxRequest &request);

// The request the calls above hand to the presenter (for tests and hosts).
TMessageBoxRequest AfxMessageBoxRequest(const QString &instruction, const QString &text, TMsgDlgType type,
                                        TMsgDlgButtons buttons, bool joinInstruction);

class QMessageBox;
class QWidget;
// Builds the QMessageBox of a request (not shown); the default presenter
// shows it modally. AfxModalResultOf maps its clicked button to the result.
QMessageBox *AfxCreateMessageBox(const TMessageBoxRequest &request, QWidget *parent = nullptr);
int AfxModalResultOf(const QMessageBox &box);
