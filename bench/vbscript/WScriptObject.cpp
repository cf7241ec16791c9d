/*
 * Gives scripts the WScript object and the small objects it hands out for the output streams and
 * the arguments. A member is reached by name through call, which compares lower-case names,
 * refuses every assignment and raises an error for an unknown name. Echo and the stream objects
 * write to the same FILE pointers, so their output keeps its order. Quit stores the exit code and
 * then leaves the script by an exception, after which the runner reads the code.
 */
#include "WScriptObject.h"

#include "platform/script/ScriptConvert.h"

#include <QFileInfo>
#include <QThread>

namespace {

// Writes UTF-8 with an explicit length, so a NUL character within the text doesn't cut it short.
void write(std::FILE *f, const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
}

// A text stream (StdOut, StdErr): Write and WriteLine.
class StreamObject final : public vbs::NativeObject
{
public:
    // The stream is only borrowed: nothing here closes it, so it has to stay open as long as a
    // script may hold the object.
    explicit StreamObject(std::FILE *f) : m_f(f) {}
    QStringList memberNames() const override
    {
        return {QStringLiteral("write"), QStringLiteral("writeline"), QStringLiteral("writeblanklines")};
    }
    QString typeName() const override { return QStringLiteral("TextStream"); }
    vbs::Value call(const QString &lname, std::vector<vbs::Value> &args, const vbs::Value *put) override
    {
        if (put)
            vbs::raise(vbs::ErrIllegalAssign);
        if (lname == QLatin1String("write")) {
            if (args.size() != 1)
                vbs::raise(vbs::ErrWrongArgs);
            write(m_f, vbs::toStr(args[0]));
        } else if (lname == QLatin1String("writeline")) {
            if (args.size() > 1)
                vbs::raise(vbs::ErrWrongArgs);
            // Without an argument only the line end is written.
            write(m_f, (args.empty() ? QString() : vbs::toStr(args[0])) + QLatin1Char('\n'));
        } else if (lname == QLatin1String("writeblanklines")) {
            if (args.size() != 1)
                vbs::raise(vbs::ErrWrongArgs);
            // Builds a string of that many line feeds, so 3 writes three empty lines; zero or a
            // negative count writes nothing.
            write(m_f, QString(vbs::toLong(args[0]), QLatin1Char('\n')));
        } else {
            vbs::raiseNamed(vbs::ErrNoMember, lname);
        }
        return vbs::Value();
    }

private:
    std::FILE *m_f;
};

// WScript.Arguments: Count, Length, Item(i) from 0 (the default), For Each.
class ArgumentsObject final : public vbs::NativeObject
{
public:
    // Holds its own list, so it doesn't depend on the WScriptObject that made it.
    explicit ArgumentsObject(QStringList args) : m_args(std::move(args)) {}
    QStringList memberNames() const override
    {
        return {QStringLiteral("count"), QStringLiteral("length"), QStringLiteral("item")};
    }
    QString typeName() const override { return QStringLiteral("Object"); }
    bool items(std::vector<vbs::Value> &out) const override
    {
        for (const QString &a : m_args)
            out.push_back(vbs::Value::str(a));
        return true;
    }
    vbs::Value call(const QString &lname, std::vector<vbs::Value> &args, const vbs::Value *put) override
    {
        if (put)
            vbs::raise(vbs::ErrIllegalAssign);
        if (lname == QLatin1String("count") || lname == QLatin1String("length"))
            return vbs::Value::lng(int32_t(m_args.size()));
        // An empty name stands for the default member, so Arguments(0) and Arguments.Item(0) end
        // up here alike.
        if (lname.isEmpty() || lname == QLatin1String("item")) {
            if (args.size() != 1)
                vbs::raise(vbs::ErrWrongArgs);
            const int32_t i = vbs::toLong(args[0]);
            // With two arguments, 0 and 1 are valid and 2 raises the subscript error.
            if (i < 0 || i >= m_args.size())
                vbs::raise(vbs::ErrSubscript);
            return vbs::Value::str(m_args[i]);
        }
        vbs::raiseNamed(vbs::ErrNoMember, lname);
    }

private:
    QStringList m_args;
};

} // namespace

WScriptObject::WScriptObject(QString scriptPath, QStringList arguments, std::FILE *out, std::FILE *err)
    : m_path(std::move(scriptPath)), m_arguments(std::move(arguments)), m_out(out), m_err(err)
{
}

QStringList WScriptObject::memberNames() const
{
    return {QStringLiteral("echo"), QStringLiteral("quit"), QStringLiteral("arguments"), QStringLiteral("stdout"),
            QStringLiteral("stderr"), QStringLiteral("scriptname"), QStringLiteral("scriptfullname"),
            QStringLiteral("sleep"), QStringLiteral("name")};
}

// These are the members for which call looks at args. For the others it ignores them, so the index
// in Arguments(0) has to go to the returned object.
bool WScriptObject::takesArguments(const QString &lname) const
{
    return lname == QLatin1String("echo") || lname == QLatin1String("quit") || lname == QLatin1String("sleep");
}

vbs::Value WScriptObject::call(const QString &lname, std::vector<vbs::Value> &args, const vbs::Value *put)
{
    if (put)
        vbs::raise(vbs::ErrIllegalAssign);
    if (lname == QLatin1String("echo")) {
        QString line;
        // Values are joined by single blanks. A missing argument adds no text but keeps its blank,
        // so Echo "a", , "b" prints a and b with two blanks between them.
        for (size_t i = 0; i < args.size(); ++i) {
            if (i)
                line += QLatin1Char(' ');
            if (!args[i].isMissing())
                line += vbs::toStr(args[i]); // Null is refused here, as CStr refuses it
        }
        write(m_out, line + QLatin1Char('\n'));
        return vbs::Value();
    }
    if (lname == QLatin1String("quit")) {
        // Set before the throw, because the runner reads exitCode as soon as it catches ErrQuit.
        // No argument, or a missing one, means 0.
        m_exitCode = args.empty() || args[0].isMissing() ? 0 : vbs::toLong(args[0]);
        std::fflush(m_out);
        throw vbs::ScriptError(vbs::ErrQuit);
    }
    // Each access makes a new object with a copy of the list.
    if (lname == QLatin1String("arguments"))
        return vbs::Value::object(new ArgumentsObject(m_arguments));
    if (lname == QLatin1String("stdout"))
        return vbs::Value::object(new StreamObject(m_out));
    if (lname == QLatin1String("stderr"))
        return vbs::Value::object(new StreamObject(m_err));
    if (lname == QLatin1String("scriptname"))
        return vbs::Value::str(QFileInfo(m_path).fileName());
    if (lname == QLatin1String("scriptfullname"))
        return vbs::Value::str(QFileInfo(m_path).absoluteFilePath());
    if (lname == QLatin1String("name"))
        return vbs::Value::str(QStringLiteral("Windows Script Host"));
    if (lname == QLatin1String("sleep")) {
        if (args.size() != 1)
            vbs::raise(vbs::ErrWrongArgs);
        // A negative time is raised to 0 first; converted to unsigned as it is, it would become a
        // huge wait. The sleep blocks the calling thread.
        QThread::msleep(ulong(std::max(0, vbs::toLong(args[0]))));
        return vbs::Value();
    }
    vbs::raiseNamed(vbs::ErrNoMember, lname);
}
