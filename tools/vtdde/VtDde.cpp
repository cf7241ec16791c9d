/*
 * Carries out one DDE operation from a command line. The arguments are first sorted into options
 * and positional words, then a server is looked up, opened and connected to the topic, and the
 * verb picks the client call. Results go to out and messages to err; the return value is 0 on
 * success, 1 when the conversation fails and 2 for unusable arguments.
 */
#include "tools/vtdde/VtDde.h"

#include "platform/win/DdeClient.h"

namespace {

const char kUsage[] =
    "usage: vtdde [--service NAME] [--pid N] [--timeout MS] TOPIC "
    "(execute TEXT | request ITEM | poke ITEM VALUE | advise ITEM [--count N])";

struct TOptions {
    QString service = QStringLiteral("Veltrix");
    qint64 pid = 0;
    int timeout = 5000;
    int count = 1;
    // In order: topic, verb, item or text, and for poke the value.
    QStringList words;
};

bool parse(const QStringList &args, TOptions *o, QString *error)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Moves i past the value it takes, so the loop never sees that value as a word or option:
        // "--service --pid" sets the service to "--pid".
        auto value = [&](QString *v) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            *v = args[++i];
            return true;
        };
        QString v;
        bool ok = true;
        if (a == QLatin1String("--service")) {
            if (!value(&o->service))
                return false;
        } else if (a == QLatin1String("--pid")) {
            // The comma stores the number first and then tests ok, so "12x" is refused as well as
            // 0 or a negative number.
            if (!value(&v) || (o->pid = v.toLongLong(&ok), !ok) || o->pid <= 0) {
                *error = QStringLiteral("--pid needs a process number");
                return false;
            }
        } else if (a == QLatin1String("--timeout")) {
            if (!value(&v) || (o->timeout = v.toInt(&ok), !ok) || o->timeout <= 0) {
                *error = QStringLiteral("--timeout needs a positive number of milliseconds");
                return false;
            }
        } else if (a == QLatin1String("--count")) {
            if (!value(&v) || (o->count = v.toInt(&ok), !ok) || o->count <= 0) {
                *error = QStringLiteral("--count needs a positive number");
                return false;
            }
        } else {
            // An unknown "--name" lands here too, and counts as a word in the check below.
            o->words << a;
        }
    }
    // value(1) gives an empty text when there are fewer than two words, which the count check then
    // refuses. Text with spaces must arrive as one argument.
    const QString verb = o->words.value(1).toLower();
    const int needed = verb == QLatin1String("poke") ? 4 : 3;
    if (o->words.size() != needed ||
        !QStringList{"execute", "request", "poke", "advise"}.contains(verb)) {
        *error = QString::fromLatin1(kUsage);
        return false;
    }
    return true;
}

} // namespace

int VtDde::Run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    TOptions o;
    QString error;
    if (!parse(arguments, &o, &error)) {
        err << "vtdde: " << error << Qt::endl;
        return 2;
    }
    const QString path = TDdeClient::FindServer(o.service, o.pid, &error);
    TDdeClient client;
    // Each step runs only if the one before succeeded, so error holds the message of the step that
    // failed.
    if (path.isEmpty() || !client.Open(path, o.timeout, &error) || !client.Connect(o.words[0], &error)) {
        err << "vtdde: " << error << Qt::endl;
        return 1;
    }
    const QString verb = o.words[1].toLower();
    bool ok = false;
    if (verb == QLatin1String("execute")) {
        ok = client.Execute(o.words[2], &error);
    } else if (verb == QLatin1String("request")) {
        QString value;
        ok = client.Request(o.words[2], &value, &error);
        if (ok)
            out << value << Qt::endl;
    } else if (verb == QLatin1String("poke")) {
        ok = client.Poke(o.words[2], o.words[3], &error);
    } else {
        // Only advise is left here, since parse refuses other verbs.
        ok = client.Advise(o.words[2], &error);
        for (int i = 0; ok && i < o.count; ++i) {
            QString item, value;
            // Each wait gets the full timeout: "--count 3" allows three waits of 5000 ms by
            // default. A failed wait ends the loop, but pairs already printed stay in the output.
            ok = client.WaitData(&item, &value, o.timeout, &error);
            if (ok)
                out << item << '=' << value << Qt::endl;
        }
    }
    if (!ok) {
        err << "vtdde: " << error << Qt::endl;
        return 1;
    }
    return 0;
}
