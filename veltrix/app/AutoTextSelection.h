// TAutoTextSelection: the automation object of a text document's selection
// (IVTTextSelection). Reads of the caret and word answer on the calling
// thread; everything else runs on the main thread and waits there. Once the
// selection is gone, reads answer empty or 0 and actions do nothing.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/TextEditing.h"

#include <functional>

class TTextSelection;

class TAutoTextSelection final : public TAutoIntfObjectEx<IVTTextSelection>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTextSelection")
    Q_CLASSINFO("DispId:Text", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:CurrentColumn", "3")
    Q_CLASSINFO("DispId:CurrentLine", "4")
    Q_CLASSINFO("DispId:Cancel", "5")
    Q_CLASSINFO("DispId:Cut", "6")
    Q_CLASSINFO("DispId:Copy", "7")
    Q_CLASSINFO("DispId:Paste", "8")
    Q_CLASSINFO("DispId:Delete", "9")
    Q_CLASSINFO("DispId:SelectAll", "10")
    Q_CLASSINFO("DispId:Backspace", "11")
    Q_CLASSINFO("DispId:MoveTo", "12")
    Q_CLASSINFO("DispId:CharLeft", "13")
    Q_CLASSINFO("DispId:CharRight", "14")
    Q_CLASSINFO("DispId:LineUp", "15")
    Q_CLASSINFO("DispId:LineDown", "16")
    Q_CLASSINFO("DispId:PageUp", "17")
    Q_CLASSINFO("DispId:PageDown", "18")
    Q_CLASSINFO("DispId:GoToLine", "19")
    Q_CLASSINFO("DispId:FindText", "20")
    Q_CLASSINFO("DispId:EndOfLine", "21")
    Q_CLASSINFO("DispId:StartOfLine", "22")
    Q_CLASSINFO("DispId:CurrentWord", "23")
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int CurrentColumn READ CurrentColumn)
    Q_PROPERTY(int CurrentLine READ CurrentLine)
    Q_PROPERTY(QString CurrentWord READ CurrentWord)

public:
    static TAutoTextSelection *create(TTextSelection *owner);
    void Detach() { m_owner = nullptr; }

    QString Text() override;
    void setText(const QString &value) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t CurrentColumn() override;
    int32_t CurrentLine() override;
    Q_INVOKABLE void Cancel() override;
    Q_INVOKABLE void Cut() override;
    Q_INVOKABLE void Copy() override;
    Q_INVOKABLE void Paste() override;
    Q_INVOKABLE void Delete(const Variant &count) override;
    Q_INVOKABLE void SelectAll() override;
    Q_INVOKABLE void Backspace(const Variant &count) override;
    Q_INVOKABLE void MoveTo(int32_t line, int32_t column, const Variant &extend) override;
    Q_INVOKABLE void CharLeft(const Variant &extend, const Variant &count) override;
    Q_INVOKABLE void CharRight(const Variant &extend, const Variant &count) override;
    Q_INVOKABLE void LineUp(const Variant &extend, const Variant &count) override;
    Q_INVOKABLE void LineDown(const Variant &extend, const Variant &count) override;
    Q_INVOKABLE void PageUp(const Variant &extend, const Variant &count) override;
    Q_INVOKABLE void PageDown(const Variant &extend, const Variant &count) override;
    Q_INVOKABLE void GoToLine(int32_t line, const Variant &select) override;
    Q_INVOKABLE bool FindText(const QString &findString, const Variant &flags) override;
    Q_INVOKABLE void EndOfLine(const Variant &extend) override;
    Q_INVOKABLE void StartOfLine(const Variant &moveTo, const Variant &extend) override;
    QString CurrentWord() override;

    // The rules of the optional arguments: a 16- or 32-bit integer counts,
    // anything else gives the default.
    static int CountOf(const Variant &v);
    static bool IntegerIs(const Variant &v, int value);

private:
    explicit TAutoTextSelection(TTextSelection *owner);
    void onMain(const std::function<void(TTextSelection &)> &work);

    TTextSelection *m_owner;
};
