/*
 * Runs one script file from reading to exit code. The bytes are decoded to text and given to a
 * fresh engine in which WScript is a named object. Quit and script errors both come back as a
 * ScriptError, and only the error number tells them apart.
 */
#include "ScriptRunner.h"

#include "WScriptObject.h"

#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptEngine.h"

#include <QFile>
#include <QStringDecoder>

QString ScriptRunner::decodeSource(const QByteArray &raw)
{
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end an error too, so such a file falls back to
    // Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return vbs::decodeWindows1252(bytes);
}

int ScriptRunner::run(const QString &path, const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(err, "%s: cannot read the script: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    const QString source = decodeSource(file.readAll());
    auto *wscript = new WScriptObject(path, arguments, out, err);
    // This reference keeps the object alive until the engine is gone; Release below gives it back.
    wscript->AddRef();
    int code = 0;
    {
        vbs::ScriptEngine engine;
        engine.addNamedItem(QStringLiteral("WScript"), wscript);
        try {
            engine.addCode(source);
        } catch (const vbs::ScriptError &e) {
            std::fflush(out);
            if (e.number == vbs::ErrQuit) {
                code = wscript->exitCode();
            } else {
                std::fprintf(err, "%s(%d, %d) error %d: %s\n", qPrintable(path), e.line, e.column, int(e.number),
                             qPrintable(e.description));
                code = 1;
            }
        }
    }
    std::fflush(out);
    wscript->Release();
    return code;
}
