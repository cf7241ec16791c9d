// A symbol file as the library browser shows it: the nodes of its symbols,
// multiplexers and variables, its hint, the question after a parse error, the
// message text a send symbol or multiplexer is dragged as, and the loader
// that reads the file on a worker so that the main thread never waits.
#pragma once

#include "mivosym/SymbolError.h"
#include "mivosym/SymbolModel.h"
#include "packages/toolwindows/TreeNodeData.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

using TSharedSymbolFile = std::shared_ptr<const mivosym::SymbolFile>;

struct TLibrarySymbolNode
{
    QString caption;
    int image = -1;
    TTreeNodeType kind = ntSymbol;
    int symbol = -1;   // indexes into the file; -1 none
    int mux = -1;
    int variable = -1;
    QList<TLibrarySymbolNode> children;
};

namespace LibrarySymbols {

// Symbols sorted by caption (case only breaking ties), each with its
// multiplexers that have selector bits and their variables, or the
// variables of a multiplexer without selector bits directly; a file without
// symbols gives the one "no symbols" node (kind ntRootNode, no indexes).
QList<TLibrarySymbolNode> Build(const mivosym::SymbolFile &file);
// Title and comment, one per line when both are given.
QString FileComment(const QString &title, const QString &comment);
// The question after a failed load: file, error, line (or a full stop) and
// the offer to edit the file.
QString ErrorQuestion(const QString &fileName, const mivosym::SymbolError &error);
// The message text of a send symbol without selector or of a multiplexer of
// a send symbol; empty for anything that cannot be dragged.
QString MessageText(const mivosym::SymbolFile &file, int symbol, int mux);

} // namespace LibrarySymbols

// Reads symbol files on a worker thread, one at a time per request; the
// result arrives on the loader's thread through loaded().
class TLibrarySymbolLoader : public QObject
{
    Q_OBJECT

public:
    explicit TLibrarySymbolLoader(QObject *parent = nullptr) : QObject(parent) {}
    ~TLibrarySymbolLoader() override;
    // False when a load of that file runs already.
    bool Start(const QString &fileName, int language);
    bool IsLoading(const QString &fileName) const { return m_running.contains(fileName); }
    // Blocks until no load runs (tests and shut-down).
    void WaitForAll();

signals:
    void loaded(const QString &fileName, TSharedSymbolFile file, mivosym::SymbolError error);

private:
    QStringList m_running;
    QList<class QThread *> m_threads;
};
