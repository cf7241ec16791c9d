// Renders the bit-layout grid in its typical states, the drag hints and the link list, in
// English or German (take-screenshots.sh).
#include "common/MyHintWindow.h"
#include "common/ZentLocalizer.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/DragDrop.h"
#include "symedit/views/LinkedListView.h"
#include "symedit/views/ViewsTexts.h"
#include "symedit/views/core/LayoutColors.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QTreeWidget>

using namespace symedit;

namespace {

const TLayoutColors kColors;

// Add() can give null for a band it does not take. That null is passed on, and callers that ignore
// the result simply draw one band less.
TVarItem *add(TCustomBitGrid *g, int start, int length, bool motorola, const QString &name, int colour)
{
    TVarItem *item = g->Items().Add(start, length, motorola);
    if (!item)
        return nullptr;
    item->SetName(name);
    item->SetCaption(name);
    item->SetColor(kColors.Get(colour));
    return item;
}

void style(TCustomBitGrid *g, int language)
{
    g->SetLanguage(language);
    g->SetCellColor(kColors.Get(TLayoutColors::kFreeIndex));
    g->SetDataLengthNoneColor(0xA0A0A0);
    g->SetCaptionStyle(tsBoth);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before the first widget is made.
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "symedit_views_screenshots");
    if (!args)
        return 2;
    ViewsTexts::Register();
    // Declared outside the branch so that it lives until main() returns, through every picture.
    std::unique_ptr<TzentLocalizer> localizer;
    if (args->german) {
        localizer = std::make_unique<TzentLocalizer>(QStringLiteral("SymEditViews"));
        localizer->LoadFromResource(QStringLiteral("SymEditViews"));
        // 1031 is the Windows locale id for German (Germany).
        localizer->SetLocale(1031);
    }
    // Gathered with &=, which does not short-circuit: after a failed save the remaining pictures
    // are still rendered.
    bool ok = true;

    {   // 8-byte frame: multiplexer field, overlapping bands, a selection, data length 6
        TzentBitGrid box;
        box.resize(820, 420);
        TCustomBitGrid *g = box.Grid();
        style(g, args->LanguageCode());
        g->BeginUpdate();
        g->SetDataLength(6);
        // This overload takes no position, so start and length are set afterwards.
        TVarItem *mux = g->Items().Add(true);
        mux->SetName("Mode");
        mux->SetCaption("Mode");
        mux->SetBitstart(0);
        mux->SetBitlength(4);
        mux->SetColor(kColors.Get(TLayoutColors::kMuxIndex));
        add(g, 8, 16, false, "EngineSpeed", 0);
        // EngineSpeed covers bits 8 to 23 and Throttle 20 to 27, so the two share bits 20 to 23.
        add(g, 20, 8, false, "Throttle", 3);
        TVarItem *temp = add(g, 39, 12, true, "CoolantTemp", 5);
        add(g, 4, 1, false, "Flag", 9);
        // Data length 6 ends with bit 47, so a band starting at bit 56 lies behind the data.
        add(g, 56, 8, false, "Behind", 12);
        g->EndUpdate();
        box.show();
        g->Select(temp, false);
        // Selecting with false raises no selection event, so the state bar has to be filled by
        // hand.
        box.UpdateStateBar(temp);
        ok &= SaveScreenshot(&box, args->Path("bitgrid-8byte-" + args->Lang() + ".png"));
        // The hint of the selected band, as the grid shows it.
        g->SetHintMode(hmShowAlways);
        TMyHintWindow hint;
        // The grid separates hint lines with "\n\r"; without the carriage returns plain line feeds
        // remain.
        const QString text = g->HintText(temp).remove(u'\r');
        hint.resize(hint.CalcHintRect(600, text).size() + QSize(0, 4));
        hint.ActivateHint(QRect(QPoint(40, 40), hint.size()), text);
        ok &= SaveScreenshot(&hint, args->Path("bitgrid-hint-" + args->Lang() + ".png"));
    }
    {   // 64-byte CAN FD frame, every row shown
        TzentBitGrid box;
        box.resize(820, 1650);
        TCustomBitGrid *g = box.Grid();
        style(g, args->LanguageCode());
        g->BeginUpdate();
        // With csRow the rows share the client height, so all 64 fit into the tall box without
        // scrolling.
        g->SetCellAutoSize(csColumn | csRow);
        g->SetByteCount(64);
        // The data ends with bit 383, so the items from i = 48 on, starting at 48 * 8 = 384, lie
        // behind it.
        g->SetDataLength(48);
        // For i = 10 this gives start 81, length 6, Intel and colour 10. The last item, i = 59,
        // covers bits 474 to 483 and stays inside the 512 bits of the frame.
        for (int i = 0; i < 60; ++i)
            add(g, i * 8 + (i % 3), 5 + (i % 9), i % 4 == 0, QStringLiteral("Sig%1").arg(i), i % 64);
        g->EndUpdate();
        box.show();
        ok &= SaveScreenshot(&box, args->Path("bitgrid-fd64-" + args->Lang() + ".png"));
    }
    {   // J1939 multipacket frame, scrolled
        TzentBitGrid box;
        box.resize(820, 600);
        TCustomBitGrid *g = box.Grid();
        style(g, args->LanguageCode());
        g->BeginUpdate();
        g->SetCellAutoSize(csColumn);
        // 1785 bytes is the largest J1939 transport message: 255 packets of 7 bytes.
        g->SetByteCount(1785);
        g->SetDataLength(1785);
        for (int i = 0; i < 200; ++i)
            add(g, i * 64, 16 + (i % 5) * 4, false, QStringLiteral("SPN_%1").arg(1000 + i), (i * 7) % 64);
        g->EndUpdate();
        box.show();
        // SPN_1012 is i = 12 and starts at bit 12 * 64 = 768, which is byte 96. Rows count from 1,
        // so row 97 puts the selected item at the top.
        g->SetTopRow(97);
        g->Select(g->Items().ItemOf("SPN_1012"), false);
        ok &= SaveScreenshot(&box, args->Path("bitgrid-j1939-scrolled-" + args->Lang() + ".png"));
    }
    {   // drag hints
        TItemDragObject drag(nullptr, nullptr);
        int n = 0;
        // The tuples are allowed, exists and kind. The third, a signal neither allowed nor
        // existing, is shown over an enum instead of a multiplexer.
        for (const auto &[allowed, exists, kind] : {std::tuple{true, false, nkSignal}, std::tuple{false, true, nkSignal},
                                                     std::tuple{false, false, nkSignal}, std::tuple{true, false, nkMsgSignal}}) {
            drag.ShowDragWindow("EngineSpeed", kind == nkSignal && !allowed && !exists ? "Gears" : "Mux_1", kind,
                                kind == nkSignal && !allowed && !exists ? nkEnum : nkMux, allowed, exists, QPoint(10, 10));
            ok &= SaveScreenshot(drag.HintWindow(), args->Path(QStringLiteral("drag-hint-%1-").arg(++n) + args->Lang() + ".png"));
        }
    }
    {   // link list
        TLinkedListView list;
        list.resize(260, 120);
        int a = 0;
        list.Add({{"Engine.Mode_1.EngineSpeed", &a}, {"body.Doors", &a}, {"Brakes.Pressure", &a}}, true);
        list.show();
        list.setFocus();
        ok &= SaveScreenshot(&list, args->Path("link-list-" + args->Lang() + ".png"));
    }
    // 1 stands for a picture that could not be saved, 2 above for arguments that gave nothing to
    // do.
    return ok ? 0 : 1;
}
