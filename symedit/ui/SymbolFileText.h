#pragma once
// A symbol file's text as the error dialog edits it: read with its byte-order mark and line
// ends noted, written back the same way through a temporary file that replaces the old one
// only when it is complete, so a failed write leaves the file as it was.

#include <QString>

#include <vector>

namespace symedit {

struct TSymbolFileText
{
    QString text;          // lines joined by "\n"
    bool byteOrderMark = false;
    bool crlf = false;     // the file's lines end in CR LF

    // False with the reason when the file cannot be read.
    bool Load(const QString &fileName, QString &error);
    // Writes `text` back in the file's encoding and line ends; false with the reason.
    bool Save(const QString &fileName, QString &error) const;
};

// A text as the error dialog shows it: every line longer than the bound is cut to its first
// `maxLine` characters followed by an ellipsis, so that a file of one huge line neither freezes
// the view nor fills the memory. Positions in the whole text map to positions in the shown one.
class TBoundedText
{
public:
    TBoundedText(const QString &text, qsizetype maxLine);
    const QString &Text() const { return m_text; }
    bool IsCut() const { return !m_cuts.empty(); }
    // A position in the whole text; inside a cut-off part it is the cut's place.
    qsizetype Shown(qsizetype position) const;

private:
    struct TCut
    {
        qsizetype from;    // first character left out, in the whole text
        qsizetype count;   // characters left out
    };
    QString m_text;
    std::vector<TCut> m_cuts;
};

} // namespace symedit
