// TTextDocument: a text, symbol or macro file as a list of lines with a tab
// size, the encoding and line break it was read with, and an optional editor
// language. Its window is a TTextWindow whose editor holds the text while it
// is open; saving takes the editor's text.
#pragma once

#include "veltrix/app/Document.h"
#include "veltrix/app/Language.h"
#include "veltrix/app/TextFile.h"
#include "veltrix/ui/editor/TextWindow.h"

#include <QPointer>

#include <memory>

class TTextSelection;
class TPlusMemo;

class TTextDocument : public TDocument
{
    Q_OBJECT

public:
    explicit TTextDocument(TDocuments *collection);
    ~TTextDocument() override;

    QString GetText() const;
    void SetText(const QString &text);
    bool GetIsEmpty() const { return m_Text.lines.isEmpty(); }
    QStringList Lines() const { return m_Text.lines; }
    TTextFileEncoding Encoding() const { return m_Text.encoding; }
    QString EncodingName() const { return TextFile::EncodingName(m_Text.encoding); }

    QString GetLanguage() const;
    TLanguage *Language() const { return m_language.get(); }
    void AssignLanguage(const QString &name);

    int TabSize() const { return m_nTabSize; }
    void ChangeTabSize(int n);
    int FindFirstNonCommentLine() const;

    void OnSettingsChanged() override;
    void DeleteContents() override;
    bool CanApply() const override { return m_language != nullptr; }
    bool Apply() override;
    QWidget *CreateNewWindow() override;

    TTextSelection *Selection() const { return m_selection.get(); }
    // The editor of the open window, or null.
    TPlusMemo *Editor() const;
    TTextWindow *Window() const { return m_window; }
    // The document fills, follows and closes window (inside frame), however
    // it was made: by the document itself or by a layout read. Once per window.
    void AttachWindow(TTextWindow *window, QWidget *frame);
    // The left print margin in characters, as the print dialog last set it.
    int LeftMargin() const { return m_nLeftMargin; }
    void SetLeftMargin(int characters) { m_nLeftMargin = characters; }

    // Longer lines refuse the file, as the other readers of text files do.
    static constexpr qsizetype MaxLineLength = 64 * 1024;

    // The program setting "UTF8AutoCheck" (read once; tests set it).
    static bool UTF8AutoCheck();
    static void SetUTF8AutoCheck(bool value);
    // The default tab size of text documents (the text editor settings' when they exist).
    static void SetDefaultTabSize(int size);

protected:
    bool LoadDocument(const QString &fileName) override;
    bool StoreDocument(const QString &fileName) override;

private:
    void fillEditor();

    int m_nLeftMargin = 0;
    TTextFileContent m_Text;
    int m_nTabSize = 4;
    std::unique_ptr<TLanguage> m_language;
    std::unique_ptr<TTextSelection> m_selection;
    void wireWindow(TTextWindow *window, QWidget *frame);
    QPointer<TTextWindow> m_window;
};
