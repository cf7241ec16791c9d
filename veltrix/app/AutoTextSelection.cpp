/*
 * Carries automation commands on a text selection over to the TTextSelection behind m_owner. A
 * command first reduces its optional variants to plain numbers and flags with CountOf and
 * IntegerIs, then passes them to onMain, which runs the work on the main thread. If the owner is
 * gone the work is skipped and results keep their starting values. The caret getters and Parent
 * instead read the owner directly in the calling thread.
 */
#include "veltrix/app/AutoTextSelection.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextSelection.h"

namespace {

bool isInteger(const Variant &v) { return v.valueType() == VT_I2 || v.valueType() == VT_I4; }

} // namespace

TAutoTextSelection::TAutoTextSelection(TTextSelection *owner)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTextSelection), m_owner(owner)
{
}

TAutoTextSelection *TAutoTextSelection::create(TTextSelection *owner)
{
    auto *object = new TAutoTextSelection(owner);
    object->setCountedObject(true);
    // The raw pointer is returned together with this reference, which its receiver has to release.
    object->ObjAddRef();
    return object;
}

int TAutoTextSelection::CountOf(const Variant &value)
{
    const Variant v = value.dereferenced();
    // A missing count, or one of another type, means one step. Integers pass unchanged, so 0 and
    // -2 reach the selection as they are.
    return isInteger(v) ? v.toInt() : 1;
}

bool TAutoTextSelection::IntegerIs(const Variant &value, int expected)
{
    const Variant v = value.dereferenced();
    // Strict on purpose of type as well as value: with 1 expected, an integer 2 or a VT_BOOL true
    // both give false.
    return isInteger(v) && v.toInt() == expected;
}

void TAutoTextSelection::onMain(const std::function<void(TTextSelection &)> &work)
{
    // The owner is tested on the main thread, right before use, so the work receives a reference
    // and needs no null test.
    platform::MainThread::run([&] {
        if (m_owner)
            work(*m_owner);
    });
}

QString TAutoTextSelection::Text()
{
    QString text;
    onMain([&](TTextSelection &s) { text = s.SelectionText(); });
    return text;
}

void TAutoTextSelection::setText(const QString &value)
{
    onMain([&](TTextSelection &s) { s.SetSelectionText(value); });
}

ComPtr<IVTApplication> TAutoTextSelection::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoTextSelection::Parent()
{
    // Without an owner or its document there is no parent to name, and the caller gets an empty
    // pointer.
    if (!m_owner || !m_owner->Document())
        return nullptr;
    return ComPtr<IDispatch>(static_cast<IVTDocument *>(m_owner->Document()->AutoObject()));
}

int32_t TAutoTextSelection::CurrentColumn() { return m_owner ? m_owner->CaretColumn() : 0; }
int32_t TAutoTextSelection::CurrentLine() { return m_owner ? m_owner->CaretLine() : 0; }
QString TAutoTextSelection::CurrentWord() { return m_owner ? m_owner->WordAtCaret() : QString(); }

void TAutoTextSelection::Cancel() { onMain([](TTextSelection &s) { s.Cancel(); }); }
void TAutoTextSelection::Cut() { onMain([](TTextSelection &s) { s.Cut(); }); }
void TAutoTextSelection::Copy() { onMain([](TTextSelection &s) { s.Copy(); }); }
void TAutoTextSelection::Paste() { onMain([](TTextSelection &s) { s.Paste(); }); }
void TAutoTextSelection::SelectAll() { onMain([](TTextSelection &s) { s.SelectAll(); }); }

void TAutoTextSelection::Delete(const Variant &count)
{
    // The variant is read before the switch to the main thread, so the lambda carries only a plain
    // number.
    const int n = CountOf(count);
    onMain([n](TTextSelection &s) { s.Delete(n); });
}

void TAutoTextSelection::Backspace(const Variant &count)
{
    const int n = CountOf(count);
    onMain([n](TTextSelection &s) { s.Backspace(n); });
}

void TAutoTextSelection::MoveTo(int32_t line, int32_t column, const Variant &extend)
{
    const bool e = IntegerIs(extend, 1);
    onMain([=](TTextSelection &s) { s.MoveTo(line, column, e); });
}

// Defines a move method whose name is used twice, for the automation member and for the
// TTextSelection method it calls, so both must be spelled alike and the latter must take the flag
// before the count. CharLeft with extend 1 and count 3 becomes s.CharLeft(true, 3); with both
// arguments missing it becomes s.CharLeft(false, 1).
#define VELTRIX_SELECTION_MOVE(Member)                                                                             \
    void TAutoTextSelection::Member(const Variant &extend, const Variant &count)                                   \
    {                                                                                                              \
        const bool e = IntegerIs(extend, 1);                                                                       \
        const int n = CountOf(count);                                                                              \
        onMain([=](TTextSelection &s) { s.Member(e, n); });                                                        \
    }
VELTRIX_SELECTION_MOVE(CharLeft)
VELTRIX_SELECTION_MOVE(CharRight)
VELTRIX_SELECTION_MOVE(LineUp)
VELTRIX_SELECTION_MOVE(LineDown)
VELTRIX_SELECTION_MOVE(PageUp)
VELTRIX_SELECTION_MOVE(PageDown)
#undef VELTRIX_SELECTION_MOVE

void TAutoTextSelection::GoToLine(int32_t line, const Variant &select)
{
    // Only the integer 1 selects; any other value, or none, just moves.
    const bool sel = IntegerIs(select, 1);
    onMain([=](TTextSelection &s) { s.GoToLine(line, sel); });
}

bool TAutoTextSelection::FindText(const QString &findString, const Variant &flags)
{
    const Variant f = flags.dereferenced();
    // Flags of another type count as none set; an integer is passed on with its bits unchanged.
    const int bits = isInteger(f) ? f.toInt() : 0;
    bool found = false;
    onMain([&](TTextSelection &s) { found = s.FindText(findString, bits); });
    return found;
}

void TAutoTextSelection::EndOfLine(const Variant &extend)
{
    const bool e = IntegerIs(extend, 1);
    onMain([=](TTextSelection &s) { s.EndOfLine(e); });
}

void TAutoTextSelection::StartOfLine(const Variant &moveTo, const Variant &extend)
{
    // Only the integer 1 is kept as 1; a missing value or any other, such as 5, becomes 0, so the
    // selection sees just these two choices.
    const int to = IntegerIs(moveTo, 1) ? 1 : 0;
    const bool e = IntegerIs(extend, 1);
    onMain([=](TTextSelection &s) { s.StartOfLine(to, e); });
}
