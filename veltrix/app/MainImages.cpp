/*
 * Maps picture numbers to SVG resources; a number is the position in its name array, so reordering
 * an array changes the pictures callers get.
 */
#include "veltrix/app/MainImages.h"

#include "veltrix/app/DocTypeIcons.h"

#include <iterator>

namespace {

QIcon image(const char *name)
{
    return DocTypeIcons::SvgIcon(QStringLiteral(":/mainimages/%1.svg").arg(QLatin1String(name)));
}

// The range is tested before the array is read. A null entry, such as number 3 of the output tabs,
// keeps later numbers in place and gives an empty icon.
QIcon listed(const char *const *names, int count, int index)
{
    return index >= 0 && index < count && names[index] ? image(names[index]) : QIcon();
}

} // namespace

QIcon MainImages::MacroImage(int index)
{
    static const char *const names[] = {"macro-vbs", "macro-standard", "macro-invalid"};
    return listed(names, int(std::size(names)), index);
}

QIcon MainImages::OutputTabImage(int index)
{
    // Picture 3 is not used by any pane.
    static const char *const names[] = {"pane-messages", "pane-editor", "macro-standard", nullptr, "pane-added",
                                        "pane-events"};
    return listed(names, int(std::size(names)), index);
}

QIcon MainImages::CompileErrorImage() { return image("compile-error"); }

QIcon MainImages::InformationImage() { return image("info"); }
