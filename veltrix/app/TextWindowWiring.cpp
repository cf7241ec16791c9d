#include "veltrix/app/TextWindowWiring.h"

namespace {
TextWindowWiring::TWired &wired()
{
    static TextWindowWiring::TWired w;
    return w;
}
TextWindowWiring::TShowError &shower()
{
    static TextWindowWiring::TShowError s;
    return s;
}
} // namespace

void TextWindowWiring::Set(TWired w) { wired() = std::move(w); }

void TextWindowWiring::Notify(TTextDocument *doc, TTextWindow *window)
{
    if (wired())
        wired()(doc, window);
}

void TextWindowWiring::SetShowError(TShowError show) { shower() = std::move(show); }

bool TextWindowWiring::ShowError(TTextWindow *window, const TParseErrorInfo &error, bool beep)
{
    return window && shower() && shower()(window, error, beep);
}
