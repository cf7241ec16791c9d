#pragma once
// What the model asks of the editor's window: message boxes with the model's texts, the busy
// cursor, the warning list, and a wait that keeps painting while the library reads a file.

#include <QList>
#include <QString>

#include <functional>

namespace symedit {

class TErrorObject;

struct TWarningEntry
{
    QString Text;
    TErrorObject *Object = nullptr;
};

class IModelUi
{
public:
    enum TBox { mbError, mbWarning, mbInformation };
    enum TAnswer { anOk, anYes, anNo };

    virtual ~IModelUi() = default;
    virtual void ShowMessage(TBox kind, const QString &text) = 0;
    // A warning with the buttons Yes and No.
    virtual TAnswer AskYesNo(const QString &text) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // Shows the warnings (keeping the selection when asked); an empty list hides them.
    virtual void ShowErrorList(const QList<TWarningEntry> &entries, bool keepSelection) = 0;
    // Returns when finished() is true; the window keeps painting and runs no commands.
    virtual void WaitUntil(const std::function<bool()> &finished) = 0;
    // 7 German, 9 English.
    virtual int CurrentLanguage() const = 0;
};

// A window-less answer: no boxes (Yes to questions), no list, a wait that polls the event
// loop every 5 ms without user input. Tools and tests use it.
class TSilentModelUi : public IModelUi
{
public:
    void ShowMessage(TBox, const QString &text) override { LastMessage = text; }
    TAnswer AskYesNo(const QString &text) override { LastMessage = text; return Answer; }
    void BeginBusy() override {}
    void EndBusy() override {}
    void ShowErrorList(const QList<TWarningEntry> &entries, bool) override { Shown = entries; }
    void WaitUntil(const std::function<bool()> &finished) override;
    int CurrentLanguage() const override { return 9; }

    QString LastMessage;
    QList<TWarningEntry> Shown;
    TAnswer Answer = anYes;
};

} // namespace symedit
