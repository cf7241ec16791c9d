#include "symedit/model/Obfuscate.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"

#include <QDateTime>

namespace symedit {

namespace {
constexpr int kMaxRefusals = 10000;
}

// The removal is case-sensitive: for 'A' in first place 51 letters remain, 'a' among them. A space
// or other character outside the set removes nothing, leaving 52 choices first and 62 later.
QString AllowedCharsExcept(QChar c, bool first)
{
    QString s;
    for (char x = 'A'; x <= 'Z'; ++x)
        s += QLatin1Char(x);
    for (char x = 'a'; x <= 'z'; ++x)
        s += QLatin1Char(x);
    if (!first)
        for (char x = '0'; x <= '9'; ++x)
            s += QLatin1Char(x);
    s.remove(c);
    return s;
}

QChar RandomCharOf(const QString &chars, QRandomGenerator &random)
{
    // bounded() excludes its upper limit, so the index stays below the size; an empty set gives a
    // null character.
    return chars.isEmpty() ? QChar() : chars.at(int(random.bounded(quint32(chars.size()))));
}

QString ObfuscateText(const QString &text, QRandomGenerator &random)
{
    QString out;
    out.reserve(text.size());
    // Only index 0 excludes digits, so a non-empty result starts with a letter.
    for (int i = 0; i < text.size(); ++i)
        out += RandomCharOf(AllowedCharsExcept(text.at(i), i == 0), random);
    return out;
}

bool ObfuscateName(const QString &old, QRandomGenerator &random, const std::function<bool(const QString &)> &accept)
{
    // An empty name counts as done, and accept is not called for it.
    if (old.isEmpty())
        return true;
    for (int n = 0; n < kMaxRefusals; ++n)
        if (accept(ObfuscateText(old, random)))
            return true;
    return false;
}

bool Obfuscate(TAppSymbols &model, QString &errorText, quint32 seed)
{
    // One generator for the whole run: a seed per draw repeats its candidates.
    QRandomGenerator random(seed ? seed : quint32(QDateTime::currentMSecsSinceEpoch()));
    auto text = [&](const QString &t) { return ObfuscateText(t, random); };
    auto fail = [&](const QString &what) {
        errorText = ZentFormat(SYMObj_ObfuscateRefused, {what, kMaxRefusals});
        return false;
    };
    for (int i = 0; i < model.Enums().Count(); ++i) {
        TEnum *e = model.Enums().GetEnum(i);
        const QString old = e->Name();
        // The name is read back, so a SetName that reports success but stores something else
        // counts as a refusal.
        if (!ObfuscateName(old, random, [&](const QString &n) { return e->SetName(n) && e->Name().compare(n, Qt::CaseInsensitive) == 0; }))
            return fail(old);
        e->SetComment(text(e->Comment()));
        for (int k = 0; k < e->Count(); ++k) {
            e->SetValue(k, text(e->GetValue(k)));
            e->SetComment(k, text(e->GetComment(k)));
        }
    }
    auto signalTexts = [&](TCustomSignal &s) {
        s.SetLongName(text(s.LongName()));
        s.SetUnit(text(s.Unit_()));
        s.SetComment(text(s.Comment()));
    };
    for (const auto &s : model) {
        const QString old = s->Name();
        // CheckNewName returns true for an unusable name, hence the negation; SetName runs only
        // after that test has passed.
        if (!ObfuscateName(old, random, [&](const QString &n) { return !s->CheckNewName(n) && s->SetName(n); }))
            return fail(old);
        s->SetComment(text(s->Comment()));
        for (const auto &m : s->Multiplexors()) {
            // The unnamed multiplexer must keep its name, because other code recognises it by
            // comparing with EmptyMuxName().
            if (s->IsMuxSymbol() && m->IsVisible() && m->Name() != EmptyMuxName()) {
                const QString oldMux = m->Name();
                if (!ObfuscateName(oldMux, random, [&](const QString &n) { return !m->CheckNewName(n) && m->SetName(n); }))
                    return fail(m->QualifiedName());
                m->SetComment(text(m->Comment()));
            }
            for (const auto &v : m->Variables()) {
                if (!ObfuscateName(v->Name(), random, [&](const QString &n) { return !v->CheckNewName(n) && v->SetName(n); }))
                    return fail(v->QualifiedName());
                signalTexts(*v);
            }
            if (model.FormatVersionAsInt() >= kFormat60)
                for (const auto &p : m->Signals())
                    p->SetComment(text(p->Comment()));
        }
    }
    // The remaining sections depend on the format: a kFormat50 model has its virtual variables
    // renamed, but its macros and model-wide signals are not touched.
    const int V = model.FormatVersionAsInt();
    if (V < kFormat50)
        for (int i = 0; i < model.Keys().MacroCount(); ++i) {
            TMacroKey *k = model.Keys().GetMacroKey(i);
            k->SetMacro(text(k->Macro()));
        }
    if (V == kFormat50)
        for (const auto &v : model.VirtualVariables()) {
            if (!ObfuscateName(v->Name(), random, [&](const QString &n) { return !v->CheckNewName(n) && v->SetName(n); }))
                return fail(v->Name());
            signalTexts(*v);
        }
    if (V == kFormat60)
        for (const auto &s : model.Signals()) {
            if (!ObfuscateName(s->Name(), random, [&](const QString &n) { return !s->CheckNewName(n) && s->SetName(n); }))
                return fail(s->Name());
            signalTexts(*s);
        }
    return true;
}

} // namespace symedit
