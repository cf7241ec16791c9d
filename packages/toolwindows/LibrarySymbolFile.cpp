/*
 * Turns a parsed symbol file into the nodes the library browser shows and the message text it
 * drags. The nodes hold indexes into the file instead of pointers, and MessageText takes such
 * indexes back to find the symbol and multiplexer again. The loader fills a fresh SymbolFile on a
 * worker thread and passes it on through a queued signal, so its own lists are touched on the
 * loader's thread alone and need no lock.
 */
#include "packages/toolwindows/LibrarySymbolFile.h"

#include "busaccess/MsgBuff.h"
#include "mivosym/MivoSymSettings.h"
#include "mivosym/SymbolDocument.h"
#include "packages/toolwindows/ToolWindowsTexts.h"

#include <QCollator>
#include <QThread>

#include <algorithm>

using namespace mivosym;

namespace LibrarySymbols {

QList<TLibrarySymbolNode> Build(const SymbolFile &file)
{
    QList<TLibrarySymbolNode> nodes;
    for (int s = 0; s < int(file.symbols.size()); ++s) {
        const Symbol &symbol = file.symbols[size_t(s)];
        // An idHigh below id, such as 0, is raised to id, which makes the range a single
        // identifier.
        TLibrarySymbolNode node{TreeNodeText::SymbolCaption(symbol.name, symbol.id, std::max(symbol.id, symbol.idHigh),
                                                            symbol.extended()),
                                5, ntSymbol, s, -1, -1, {}};
        for (int m = 0; m < int(symbol.multiplexers.size()); ++m) {
            const Multiplexer &mux = symbol.multiplexers[size_t(m)];
            QList<TLibrarySymbolNode> variables;
            for (int v = 0; v < int(mux.variables.size()); ++v)
                variables.append({mux.variables[size_t(v)].name, 7, ntVariable, s, m, v, {}});
            if (mux.muxLength < 1)
                node.children += variables;
            else
                node.children.append({mux.name, 6, ntMultiplexer, s, m, -1, variables});
        }
        nodes.append(node);
    }
    // Sorting moves only the top-level nodes; their stored indexes still point to the right
    // symbols, and children keep file order. Captions that differ in case alone fall back to code
    // unit order, Abc before abc, and identical ones stay in file order because the sort is
    // stable.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(nodes.begin(), nodes.end(), [&](const TLibrarySymbolNode &a, const TLibrarySymbolNode &b) {
        const int c = collator.compare(a.caption, b.caption);
        return c != 0 ? c < 0 : a.caption < b.caption;
    });
    if (nodes.isEmpty())
        nodes.append({ZentGetResourceString(LibBrws_NoSymbols), -1, ntRootNode, -1, -1, -1, {}});
    return nodes;
}

QString FileComment(const QString &title, const QString &comment)
{
    if (comment.isEmpty())
        return title;
    if (title.isEmpty())
        return comment;
    return title + QStringLiteral("\r\n") + comment;
}

QString ErrorQuestion(const QString &fileName, const SymbolError &error)
{
    static const QString kBreak = QStringLiteral("\r\n\r\n");
    const QString where = error.line <= 0 ? error.text + QLatin1Char('.')
                                          : ZentFormat(LibBrws_SymbolsErrorLineFmt, {error.text, error.line});
    return fileName + kBreak + ZentGetResourceString(LibBrws_SymbolsError) + kBreak + where + kBreak +
           ZentGetResourceString(LibBrws_EditFile);
}

namespace {

// The multiplexer's selector value at its place in the data, byte 0 low.
uint64_t placedSelector(const Multiplexer &mux)
{
    // The limit of 64 keeps both shifts below from going negative or out of range. Example with
    // start 4, length 8 and value 0xAB: Intel shifts left by 4 to 0xAB0, so byte 0 is B0 and byte
    // 1 is 0A. Motorola counts from the top bit of byte 0: a shift by 52 and the byte swap give 0A
    // in byte 0 and B0 in byte 1.
    if (!mux.hasField() || mux.muxStart + mux.muxLength > 64)
        return mux.muxValue;
    return mux.muxMotorola ? __builtin_bswap64(mux.muxValue << (64 - mux.muxStart - mux.muxLength))
                           : mux.muxValue << mux.muxStart;
}

void setDefaultData(TMsgBuff &msg, const Multiplexer &mux)
{
    // A negative length means none is given, and the message stays as it was.
    if (mux.dlc < 0)
        return;
    msg.SetDataLength(uint16_t(mux.dlc));
    for (int i = 0; i < mux.dlc && i < mux.defaultData.size(); ++i)
        msg.SetData8(i, uint8_t(mux.defaultData[i]));
}

bool sends(const Symbol &symbol)
{
    return symbol.direction == kSend || symbol.direction == kSendReceive;
}

} // namespace

QString MessageText(const SymbolFile &file, int symbolIndex, int muxIndex)
{
    if (symbolIndex < 0 || symbolIndex >= int(file.symbols.size()))
        return {};
    const Symbol &symbol = file.symbols[size_t(symbolIndex)];
    if (!sends(symbol))
        return {};
    TMsgBuff msg;
    msg.SetID(symbol.id);
    msg.SetMivoSymbolType(int(symbol.type));
    if (muxIndex < 0) {
        // A negative muxIndex asks for the symbol itself. With a selector it has several layouts
        // and no single message, so the text is empty.
        const bool hasSelector = !symbol.multiplexers.empty() && symbol.multiplexers.front().muxLength >= 1;
        if (hasSelector)
            return {};
        if (!symbol.multiplexers.empty())
            setDefaultData(msg, symbol.multiplexers.front());
        return msg.GetAsString();
    }
    if (muxIndex >= int(symbol.multiplexers.size()))
        return {};
    const Multiplexer &mux = symbol.multiplexers[size_t(muxIndex)];
    // Default data goes in first, since its byte writes would overwrite selector bits set before.
    setDefaultData(msg, mux);
    msg.SetData64(msg.GetData64() | placedSelector(mux));
    return msg.GetAsString();
}

} // namespace LibrarySymbols

TLibrarySymbolLoader::~TLibrarySymbolLoader()
{
    // A thread object must not be deleted while it runs. Finished handlers still queued at this
    // point never run, so the threads left in the list are deleted here and no loaded signal
    // follows.
    WaitForAll();
    qDeleteAll(m_threads);
}

bool TLibrarySymbolLoader::Start(const QString &fileName, int language)
{
    if (m_running.contains(fileName))
        return false;
    // The phrase is a setting: read here, on the caller's thread.
    const QString phrase = SymbolDocument::isEncryptedName(fileName) ? MivoSymSettings::passPhrase() : QString();
    // Both lambdas share ownership, so the results outlive the worker until the finished handler
    // has passed them on.
    auto file = std::make_shared<SymbolFile>();
    auto error = std::make_shared<SymbolError>();
    QThread *thread = QThread::create([fileName, phrase, language, file, error] {
        SymbolDocument::readFile(fileName, phrase, language, *file, *error);
    });
    m_running << fileName;
    m_threads << thread;
    connect(thread, &QThread::finished, this, [this, thread, fileName, file, error] {
        m_running.removeOne(fileName);
        m_threads.removeOne(thread);
        thread->deleteLater();
        emit loaded(fileName, file, *error);
    });
    // Started last, so that the lists and the finished handler are ready however fast the read is.
    thread->start();
    return true;
}

void TLibrarySymbolLoader::WaitForAll()
{
    // The finished handlers run later from the event loop: right after this call IsLoading can
    // still be true and loaded may not have been emitted.
    for (QThread *thread : std::as_const(m_threads))
        thread->wait();
}
