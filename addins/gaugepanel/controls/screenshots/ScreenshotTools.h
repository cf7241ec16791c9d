#pragma once

// What the screenshot programs of the instruments share: the output folder
// and language, the German or English text, saving a painted instrument and
// making a ranged one.

#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>

namespace ScreenshotTools {

inline QString g_folder, g_suffix;
inline bool g_german = false;

inline QString Text(const char *en, const char *de)
{
    return QString::fromUtf8(g_german ? de : en);
}

template<typename T> void Save(T &w, const QString &name)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(QColor(0xF0, 0xF0, 0xF0));
    {
        QPainter p(&img);
        w.Paint(p);
    }
    // A transparent or too small instrument may have grown on its paint.
    if (img.size() != w.size()) {
        img = QImage(w.size(), QImage::Format_ARGB32);
        img.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter p(&img);
        w.Paint(p);
    }
    const QString file = QStringLiteral("%1/%2_%3.png").arg(g_folder, name, g_suffix);
    const bool ok = img.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
}

// An instrument ranged 0..max with a caption and unit, loaded, at `value`.
template<typename T> std::unique_ptr<T> Make(double max, double value, const std::function<void(T &)> &setup = {})
{
    auto w = std::make_unique<T>();
    w->SignalSettings.SetValueFrom(0);
    w->SignalSettings.SetValueTo(max);
    // Bars and value indicators are small: a short caption and unit.
    const bool percent = max == 100;
    w->SignalSettings.SetValueUnit(percent ? QStringLiteral("%") : QStringLiteral("km/h"));
    w->SignalSettings.SetName1(percent ? Text("Level", "Pegel") : Text("Speed", "Tempo"));
    w->BeginLoading();
    w->Loaded();
    if (setup)
        setup(*w);
    w->SetValue(value);
    return w;
}

} // namespace ScreenshotTools

using namespace ScreenshotTools;

// The actor instruments' pictures (ActorScreenshots.cpp).
void ActorScreenshots();
