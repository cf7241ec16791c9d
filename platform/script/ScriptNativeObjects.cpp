// The engine's own objects: Err, RegExp with its matches, and the
// dictionary that CreateObject("Scripting.Dictionary") gives.
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptObjects.h"

#include <QRegularExpression>

namespace vbs {

namespace {

// An argument past the end of the list and one left out between commas both come back as Empty, so
// optional arguments need one test only. For Err.Raise 5, , "x", argAt(args, 1) gives Empty and
// argAt(args, 2) gives "x".
Value argAt(std::vector<Value> &args, size_t i)
{
    return i < args.size() && !args[i].isMissing() ? args[i] : Value();
}

// Being noreturn, it lets the call() methods end on it without a return value after it.
[[noreturn]] void noMember(const QString &name)
{
    raiseNamed(ErrNoMember, name);
}

// Checks the lower bound only, and extra arguments are ignored. Callers index args directly up to
// n - 1 afterwards, so it has to run before the first args[i].
void needArgs(std::vector<Value> &args, size_t n)
{
    if (args.size() < n)
        raise(ErrArgNotOptional);
}

// The script's view of the runtime's error state. It keeps no error data itself: reads and writes
// go straight to m_rt->err, so a change made there by the runtime shows up at once. In each
// property branch a put stores first and then falls into the read.
class ErrObject final : public NativeObject
{
public:
    explicit ErrObject(Runtime *rt) : m_rt(rt) {}
    QStringList memberNames() const override
    {
        return {QStringLiteral("number"), QStringLiteral("description"), QStringLiteral("source"),
                QStringLiteral("helpfile"), QStringLiteral("helpcontext"), QStringLiteral("clear"),
                QStringLiteral("raise")};
    }
    QString typeName() const override { return QStringLiteral("ErrObject"); }
    Value call(const QString &lname, std::vector<Value> &args, const Value *put) override
    {
        ErrState &e = m_rt->err;
        // An empty name is a use of the object itself, such as n = Err, and stands for the number.
        const QString m = lname.isEmpty() ? QStringLiteral("number") : lname;
        if (m == QLatin1String("number")) {
            if (put)
                e.number = toLong(*put);
            return Value::lng(e.number);
        }
        if (m == QLatin1String("description")) {
            if (put)
                e.description = toStr(*put);
            return Value::str(e.description);
        }
        if (m == QLatin1String("source")) {
            if (put)
                e.source = toStr(*put);
            return Value::str(e.source);
        }
        if (m == QLatin1String("helpfile")) {
            if (put)
                e.helpFile = toStr(*put);
            return Value::str(e.helpFile);
        }
        if (m == QLatin1String("helpcontext")) {
            if (put)
                e.helpContext = toLong(*put);
            return Value::lng(e.helpContext);
        }
        if (m == QLatin1String("clear")) {
            e.clear();
            return Value();
        }
        if (m == QLatin1String("raise")) {
            needArgs(args, 1);
            // Number 0 means no error in ErrState terms, so raising it is refused as an invalid
            // call.
            const int32_t number = toLong(args[0]);
            if (number == 0)
                raise(ErrInvalidCall);
            // The description is chosen in three steps: the caller's third argument, else the
            // built-in text for the number, else the fixed text below. An explicit "" counts as
            // given here, but is then replaced by the fixed text too.
            QString description = argAt(args, 2).isEmpty() ? errorText(number) : toStr(args[2]);
            if (description.isEmpty())
                description = QStringLiteral("Unknown runtime error");
            // A raised error is a run-time error whatever its number.
            ScriptError err(number, description, argAt(args, 1).isEmpty() ? QString() : toStr(args[1]));
            // A source that was left out and one given as "" both end up with the default source.
            if (argAt(args, 1).isEmpty() || err.source.isEmpty())
                err.source = QStringLiteral("VBScript runtime error");
            err.helpFile = argAt(args, 3).isEmpty() ? QString() : toStr(args[3]);
            err.helpContext = argAt(args, 4).isEmpty() ? 0 : toLong(args[4]);
            err.compile = false;
            // Raise does not write to m_rt->err. The thrown error carries number, texts and help
            // data, and travels like an error raised by any other statement.
            throw err;
        }
        noMember(lname);
    }

private:
    // Not owned: the runtime has to outlive this object.
    Runtime *m_rt;
};

// A read-only list with Count, Item and For Each.
class ListObject : public NativeObject
{
public:
    explicit ListObject(std::vector<Value> items, QString type) : m_items(std::move(items)), m_type(std::move(type)) {}
    QStringList memberNames() const override { return {QStringLiteral("count"), QStringLiteral("item")}; }
    QString typeName() const override { return m_type; }
    // Hands out a copy of the list, so a For Each loop does not depend on this object's own
    // vector.
    bool items(std::vector<Value> &out) const override
    {
        out = m_items;
        return true;
    }
    Value call(const QString &lname, std::vector<Value> &args, const Value *put) override
    {
        if (lname == QLatin1String("count") && !put)
            return Value::lng(int32_t(m_items.size()));
        if ((lname.isEmpty() || lname == QLatin1String("item")) && !put) {
            needArgs(args, 1);
            // Indexes start at 0: with three items, 0 to 2 are valid, while -1 and 3 raise an
            // invalid call.
            const int32_t i = toLong(args[0]);
            if (i < 0 || size_t(i) >= m_items.size())
                raise(ErrInvalidCall);
            return m_items[size_t(i)];
        }
        // Assignments to count or item also arrive here, because both branches above require a
        // read.
        noMember(lname);
    }

private:
    std::vector<Value> m_items;
    QString m_type;
};

// One match, frozen when it was found: text, position and groups are held by value, so later
// changes to the pattern or flags do not affect it.
class MatchObject final : public NativeObject
{
public:
    MatchObject(QString value, int32_t index, std::vector<Value> subs)
        : m_value(std::move(value)), m_index(index), m_subs(std::move(subs))
    {
    }
    QStringList memberNames() const override
    {
        return {QStringLiteral("value"), QStringLiteral("firstindex"), QStringLiteral("length"),
                QStringLiteral("submatches")};
    }
    QString typeName() const override { return QStringLiteral("IMatch2"); }
    Value call(const QString &lname, std::vector<Value> &args, const Value *put) override
    {
        // Tested before the name, so any assignment raises the same error, even one to a member
        // that does not exist.
        if (put)
            raise(ErrIllegalAssign);
        if (lname.isEmpty() || lname == QLatin1String("value"))
            return Value::str(m_value);
        if (lname == QLatin1String("firstindex"))
            return Value::lng(m_index);
        // Length and FirstIndex count UTF-16 units, as QString does, so a character outside the
        // basic plane counts as 2.
        if (lname == QLatin1String("length"))
            return Value::lng(int32_t(m_value.size()));
        if (lname == QLatin1String("submatches")) {
            // With an index the group is returned directly, without building a list first. Index 0
            // is the first bracketed group, not the whole match.
            if (!args.empty()) { // SubMatches(i)
                const int32_t i = toLong(args[0]);
                if (i < 0 || size_t(i) >= m_subs.size())
                    raise(ErrInvalidCall);
                return m_subs[size_t(i)];
            }
            return Value::object(new ListObject(m_subs, QStringLiteral("ISubMatches")));
        }
        noMember(lname);
    }

private:
    QString m_value;
    int32_t m_index;
    std::vector<Value> m_subs;
};

// Holds only the pattern text and three flags. Test, Execute and Replace each build a fresh
// expression through regex(), so a changed property counts from the next call on, and a bad
// pattern raises an error there and not when it is assigned.
class RegExpObject final : public NativeObject
{
public:
    QStringList memberNames() const override
    {
        return {QStringLiteral("pattern"), QStringLiteral("ignorecase"), QStringLiteral("global"),
                QStringLiteral("multiline"), QStringLiteral("test"), QStringLiteral("execute"),
                QStringLiteral("replace")};
    }
    QString typeName() const override { return QStringLiteral("IRegExp2"); }
    Value call(const QString &lname, std::vector<Value> &args, const Value *put) override
    {
        if (lname == QLatin1String("pattern")) {
            if (put)
                m_pattern = toStr(*put);
            return Value::str(m_pattern);
        }
        if (lname == QLatin1String("ignorecase") || lname == QLatin1String("global") ||
            lname == QLatin1String("multiline")) {
            // A reference to the chosen flag lets the write and the read below serve all three
            // properties.
            bool &flag = lname == QLatin1String("ignorecase") ? m_ignoreCase
                         : lname == QLatin1String("global")   ? m_global
                                                              : m_multiline;
            if (put)
                flag = toBool(*put);
            return Value::boolean(flag);
        }
        if (put)
            raise(ErrIllegalAssign);
        if (lname == QLatin1String("test")) {
            needArgs(args, 1);
            // One match is enough for the answer, so Global plays no part here.
            return Value::boolean(regex().match(toStr(args[0])).hasMatch());
        }
        if (lname == QLatin1String("execute")) {
            needArgs(args, 1);
            return execute(toStr(args[0]));
        }
        if (lname == QLatin1String("replace")) {
            needArgs(args, 2);
            return Value::str(replace(toStr(args[0]), toStr(args[1])));
        }
        noMember(lname);
    }

private:
    QRegularExpression regex() const
    {
        QRegularExpression::PatternOptions o = QRegularExpression::NoPatternOption;
        if (m_ignoreCase)
            o |= QRegularExpression::CaseInsensitiveOption;
        if (m_multiline)
            o |= QRegularExpression::MultilineOption;
        QRegularExpression re(m_pattern, o);
        if (!re.isValid())
            raise(ErrRegExpSyntax);
        return re;
    }

    Value execute(const QString &s) const
    {
        const QRegularExpression re = regex();
        std::vector<Value> matches;
        // The iterator moves on by itself after an empty match, so a pattern such as "x*" cannot
        // hold the loop at one position.
        auto it = re.globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            std::vector<Value> subs;
            // Group 0 is the whole match, so the groups start at 1. A group that took no part has
            // start -1 and becomes Empty, while one that matched no characters becomes "".
            for (int g = 1; g <= re.captureCount(); ++g)
                subs.push_back(m.capturedStart(g) < 0 ? Value() : Value::str(m.captured(g)));
            matches.push_back(Value::object(new MatchObject(m.captured(0), int32_t(m.capturedStart(0)), subs)));
            if (!m_global)
                break;
        }
        return Value::object(new ListObject(std::move(matches), QStringLiteral("IMatchCollection2")));
    }

    // Builds the result from alternating pieces: the text between matches, then the expanded
    // replacement. With pattern (\d), text "a1b2" and replacement "<$1>", the result is "a<1>b<2>"
    // when Global is set and "a<1>b2" when it is not.
    QString replace(const QString &s, const QString &with) const
    {
        const QRegularExpression re = regex();
        QString out;
        qsizetype pos = 0;
        auto it = re.globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            out += QStringView(s).mid(pos, m.capturedStart(0) - pos);
            // $1..$99, $& (the match), $` and $' (before, after), $$
            for (qsizetype i = 0; i < with.size(); ++i) {
                const QChar c = with[i];
                // A $ as the last character has nothing to introduce and is copied as it is.
                if (c != QLatin1Char('$') || i + 1 >= with.size()) {
                    out += c;
                    continue;
                }
                const QChar n = with[i + 1];
                if (n == QLatin1Char('$')) {
                    out += n;
                    ++i;
                } else if (n == QLatin1Char('&')) {
                    out += m.captured(0);
                    ++i;
                } else if (n == QLatin1Char('`')) {
                    // Taken from the original text s, not from out, so earlier replacements do not
                    // show up in it.
                    out += s.left(m.capturedStart(0));
                    ++i;
                } else if (n == QLatin1Char('\'')) {
                    out += s.mid(m.capturedEnd(0));
                    ++i;
                } else if (n.isDigit()) {
                    int g = n.digitValue();
                    qsizetype used = 1;
                    // The second digit counts only if the two-digit group exists. With 3 groups,
                    // "$12" is group 1 followed by a literal 2; with 12 groups it is group 12.
                    // "$01" is read as group 1.
                    if (i + 2 < with.size() && with[i + 2].isDigit() && g * 10 + with[i + 2].digitValue() <= re.captureCount()) {
                        g = g * 10 + with[i + 2].digitValue();
                        used = 2;
                    }
                    if (g >= 1 && g <= re.captureCount()) {
                        out += m.captured(g);
                        i += used;
                    } else {
                        // No such group: only the $ is written, and the next pass copies the
                        // digit, so "$0" stays "$0".
                        out += c;
                    }
                } else {
                    out += c;
                }
            }
            // Set before the Global test, because the tail copied after the loop starts at pos.
            // With no match at all pos is still 0 and the whole text comes back unchanged.
            pos = m.capturedEnd(0);
            if (!m_global)
                break;
        }
        out += QStringView(s).mid(pos);
        return out;
    }

    QString m_pattern;
    bool m_ignoreCase = false;
    bool m_global = false;
    bool m_multiline = false;
};

// Entries sit in a vector in the order they were added, and For Each, Keys and Items follow that
// order. Each lookup is a linear search through find(), whose sameKey() alone decides what counts
// as the same key.
class DictionaryObject final : public NativeObject
{
public:
    QStringList memberNames() const override
    {
        return {QStringLiteral("add"), QStringLiteral("exists"), QStringLiteral("item"), QStringLiteral("items"),
                QStringLiteral("keys"), QStringLiteral("remove"), QStringLiteral("removeall"),
                QStringLiteral("count"), QStringLiteral("key"), QStringLiteral("comparemode")};
    }
    QString typeName() const override { return QStringLiteral("Dictionary"); }
    // For Each over a dictionary walks the keys, not the items.
    bool items(std::vector<Value> &out) const override
    {
        out.clear();
        for (const Entry &e : m_entries)
            out.push_back(e.key);
        return true;
    }
    Value call(const QString &lname, std::vector<Value> &args, const Value *put) override
    {
        const QString m = lname.isEmpty() ? QStringLiteral("item") : lname;
        if (m == QLatin1String("item")) {
            needArgs(args, 1);
            const int i = find(args[0]);
            if (put) {
                if (i < 0)
                    m_entries.push_back({args[0], *put});
                else
                    m_entries[size_t(i)].item = *put;
                return Value();
            }
            if (i < 0) { // reading a missing key adds it, as the dictionary does
                m_entries.push_back({args[0], Value()});
                return Value();
            }
            return m_entries[size_t(i)].item;
        }
        if (m == QLatin1String("comparemode")) {
            if (put) {
                // The mode is fixed once there are entries: "A" and "a" may both be present, and a
                // switch to text comparison would make them duplicates.
                if (!m_entries.empty())
                    raise(ErrInvalidCall);
                // Only 1 selects text comparison. Any other number is taken as binary and reads
                // back as 0.
                m_textCompare = toLong(*put) == 1;
            }
            return Value::lng(m_textCompare ? 1 : 0);
        }
        if (m == QLatin1String("key") && put) {
            needArgs(args, 1);
            const int i = find(args[0]);
            if (i < 0)
                throw ScriptError(32811, QStringLiteral("Element not found"));
            if (find(*put) >= 0)
                raise(457);
            // Only the key changes; the item and its place in the order stay.
            m_entries[size_t(i)].key = *put;
            return Value();
        }
        if (put)
            raise(ErrIllegalAssign);
        if (m == QLatin1String("add")) {
            needArgs(args, 2);
            // Add refuses a key that is present, where assigning through Item would overwrite it.
            if (find(args[0]) >= 0)
                raise(457);
            m_entries.push_back({args[0], args[1]});
            return Value();
        }
        if (m == QLatin1String("exists")) {
            needArgs(args, 1);
            // Unlike reading Item, this does not add a missing key.
            return Value::boolean(find(args[0]) >= 0);
        }
        if (m == QLatin1String("count"))
            return Value::lng(int32_t(m_entries.size()));
        // Both arrays are new and built in entry order, so Keys()(i) belongs to Items()(i) as long
        // as the dictionary is not changed between the two calls.
        if (m == QLatin1String("items") || m == QLatin1String("keys")) {
            std::vector<Value> out;
            for (const Entry &e : m_entries)
                out.push_back(m == QLatin1String("items") ? e.item : e.key);
            return Value::array(ScriptArray::fromValues(std::move(out)));
        }
        if (m == QLatin1String("remove")) {
            needArgs(args, 1);
            const int i = find(args[0]);
            if (i < 0)
                throw ScriptError(32811, QStringLiteral("Element not found"));
            m_entries.erase(m_entries.begin() + i);
            return Value();
        }
        if (m == QLatin1String("removeall")) {
            m_entries.clear();
            return Value();
        }
        noMember(lname);
    }

private:
    struct Entry
    {
        Value key, item;
    };

    // Keys are equal when the same kind and value: 3 and "3" are two keys.
    bool sameKey(const Value &a, const Value &b) const
    {
        if (a.isString() != b.isString())
            return false;
        if (a.isString())
            return a.rawString().compare(b.rawString(), m_textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        // Objects are compared by identity, and an object never equals a plain value.
        if (a.isObject() || b.isObject())
            return a.isObject() && b.isObject() && sameObject(a, b);
        // Empty and Null each match only their own kind, so Empty and 0 are two keys. This has to
        // come before the numeric comparison.
        if (a.isEmpty() || b.isEmpty() || a.isNull() || b.isNull())
            return a.vt() == b.vt();
        try {
            // The remaining kinds compare as numbers, so an integer 3 and a double 3.0 are one
            // key.
            return toDouble(a) == toDouble(b);
        } catch (const ScriptError &) {
            // A value that cannot become a number matches no key, not even itself.
            return false;
        }
    }

    // Gives the index of the entry or -1. The index holds only until m_entries next changes.
    int find(const Value &key) const
    {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (sameKey(m_entries[i].key, key))
                return int(i);
        return -1;
    }

    std::vector<Entry> m_entries;
    bool m_textCompare = false;
};

} // namespace

IDispatch *createErrObject(Runtime *rt)
{
    return new ErrObject(rt);
}

IDispatch *createRegExp()
{
    return new RegExpObject;
}

// Every call gives a separate, empty dictionary that compares string keys by case.
IDispatch *createDictionary()
{
    return new DictionaryObject;
}

} // namespace vbs
