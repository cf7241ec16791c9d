// TMacro: the editor language of .mcr documents: the 52 words of the
// language, comments and texts for highlighting, the head of a new document,
// and the compile command (Parse), which asks for a bus when a single-bus
// macro names none and reports errors in the output window with file, line
// and column.
#pragma once

#include "veltrix/app/Language.h"

#include <QDateTime>

#include <functional>

class TStandardMacroFile;

class TMacro : public TLanguage
{
public:
    static constexpr const char *kName = "Macro";

    explicit TMacro(TTextDocument *doc);
    static void Register();

    bool GetKeyword(int index, QString *keyword) const override;
    bool GetStartStopKey(int index, TStartStopKey *key) const override;
    bool Parse(TParseErrorInfo *errInfo) override;
    // Adds the document's file to the open project (StdMacroApply); without
    // a project a warning says what to do first.
    bool Apply() override;
    QString FileSizeRefusal(const QString &fileName, qint64 size) const override;

    // The three head lines of a new document, and the empty line after them.
    static QString NewDocumentHead(const QDateTime &now);
    // Inserts "Bus=n" before the first line that is not a comment; moves a
    // caret line at or below it down by one.
    static QString InsertBusLine(const QString &text, int bus, int &caretLine);

    // The choices Parse needs of the program: the bus selection (the bus, -1
    // cancelled) and the warning boxes.
    using TSelectBus = std::function<int()>;
    static void SetSelectBus(TSelectBus select);
    using TWarn = std::function<void(const QString &title, const QString &text)>;
    static void SetWarn(TWarn warn);

    // The macro file of the document (found or created and added by Parse).
    TStandardMacroFile *MacroFile() const { return m_file; }

private:
    TStandardMacroFile *m_file = nullptr;
};
