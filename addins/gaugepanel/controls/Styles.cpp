/*
 * Reads and writes style files made of text blocks, one per instrument class. Reading picks the
 * lines of one block out of the file, has the component text parser turn them into a TTextObject
 * and copies its properties to an object. Writing goes the other way: WriteStyleObject collects an
 * object's properties into a block and turns it into text, and SaveStyle joins the blocks behind
 * the style's header and replaces the file in one step.
 */
#include "addins/gaugepanel/controls/Styles.h"

#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QSize>

namespace Styles {

namespace {

// The class of a header line: the text after the first ":" up to the next
// ":" or the end, trimmed.
QByteArray HeaderClass(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    if (colon < 0)
        return {};
    // A second colon ends the class: "object A: TB: 3" gives "TB". Without one, the length -1
    // takes the rest of the line.
    const int next = line.indexOf(':', colon + 1);
    return line.mid(colon + 1, next < 0 ? -1 : next - colon - 1).trimmed();
}

} // namespace

QString StyleFileName(const QString &programFolder, const QString &styleName)
{
    return QDir(programFolder).filePath(QStringLiteral("PanelStyles/") + styleName + QStringLiteral(".ipstyle"));
}

TLoadResult FindStyleBlock(const QString &fileName, const QString &className, TTextObject &block,
                           QString &errorText)
{
    QFile file(fileName);
    // A file that exists but cannot be opened gives the same result as a missing one, and
    // errorText stays untouched in both cases.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return lrNoFile;
    QByteArray text = file.readAll();
    QByteArray mark;
    // A byte order mark would keep the first line from starting with "object". It is cut off for
    // the search and put back in front of the text given to the parser.
    if (text.startsWith("\xEF\xBB\xBF"))
        mark = text.left(3), text.remove(0, 3);
    const QByteArray wanted = className.toUtf8();
    QByteArray collected;
    int firstLine = 0, lineNo = 0;
    for (const QByteArray &raw : text.split('\n')) {
        ++lineNo;
        const QByteArray line = raw.trimmed();
        // An empty buffer means the search is still on. Once a header has matched, lines are
        // gathered without further tests, so a later block of the same class is never reached.
        if (collected.isEmpty()) {
            if (line.size() >= 6 && qstrnicmp(line.constData(), "object", 6) == 0 &&
                qstricmp(HeaderClass(line).constData(), wanted.constData()) == 0) {
                collected = raw + '\n';
                firstLine = lineNo;
            }
            continue;
        }
        // As the file has it, so the reader's columns are the file's.
        collected += raw + '\n';
        // Blocks are flat, so the first line holding just "end" closes this one. If the file stops
        // earlier, the parser gets what was gathered.
        if (qstricmp(line.constData(), "end") == 0)
            break;
    }
    if (collected.isEmpty())
        return lrNoBlock;
    TTextError error;
    if (!TComponentTextParser::ParseOne(mark + collected, block, error)) {
        errorText = QStringLiteral("%1(%2,%3): %4 '%5'")
                        .arg(fileName)
                        .arg(firstLine + error.Line - 1)
                        .arg(error.Column)
                        .arg(error.Message, error.Token);
        return lrBadBlock;
    }
    return lrRead;
}

TLoadResult LoadStyleObject(const QString &fileName, const QString &className, QObject *object, QString &errorText)
{
    TTextObject block;
    const TLoadResult r = FindStyleBlock(fileName, className, block, errorText);
    // With a null object the call only tells whether the block exists and can be parsed.
    if (r == lrRead && object)
        ComponentStreaming::ReadProperties(object, block);
    return r;
}

bool SaveStyle(const QString &fileName, const TStyleInfo &info, const std::vector<const QObject *> &instruments,
               QString &errorText)
{
    QByteArray text = WriteStyleObject(&info, ComponentStreaming::StreamClassName(&info));
    for (const QObject *o : instruments)
        text += WriteStyleObject(o, ComponentStreaming::StreamClassName(o));
    TSaveFile file(fileName);
    // A short write counts as a failure, and the order of the tests keeps commit from running
    // after one.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        errorText = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

QByteArray WriteStyleObject(const QObject *object, const QString &className)
{
    TTextObject block;
    block.ClassName = className;
    // Only a leading T is dropped: a class "TGauge" is named "Gauge", while "_StyleInfo" keeps its
    // full name.
    block.Name = className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
    ComponentStreaming::TWriteRules rules;
    rules.EnumDefaults = true;
    rules.Excluded = {QStringLiteral("Left"),     QStringLiteral("Top"),       QStringLiteral("PopupMenu"),
                      QStringLiteral("Hint"),     QStringLiteral("AlignWithMargins"), QStringLiteral("HelpType"),
                      QStringLiteral("HelpContext"), QStringLiteral("Visible"), QStringLiteral("Enabled"),
                      QStringLiteral("TabOrder"), QStringLiteral("Align")};
    // A library of Qt Core alone: the widget's size through its property.
    if (object->inherits("QWidget")) {
        const QSize size = object->property("size").toSize();
        block.Properties.push_back({QStringLiteral("Width"), TTextValue::MakeInt(size.width())});
        block.Properties.push_back({QStringLiteral("Height"), TTextValue::MakeInt(size.height())});
    }
    ComponentStreaming::WriteProperties(object, block.Properties, {}, rules);
    return ComponentTextWriter::WriteStyleBlock(block);
}

void ApplyStyleSize(QObject *widget, const TTextObject &block)
{
    const QSize own = widget->property("size").toSize();
    auto get = [&](const char *name, int def) {
        const TTextProperty *p = block.Find(QString::fromLatin1(name));
        // The kind is tested before the number is used, and the range before it is narrowed to
        // int. Width and Height are judged separately: a Width of 0 or 40000 keeps the widget's
        // own width, while a valid Height still applies.
        return p && p->Value.Kind == TTextValue::vkInteger && p->Value.Int > 0 && p->Value.Int <= 32767
                   ? int(p->Value.Int)
                   : def;
    };
    widget->setProperty("size", QSize(get("Width", own.width()), get("Height", own.height())));
}

} // namespace Styles
