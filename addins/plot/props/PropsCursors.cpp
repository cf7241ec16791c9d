/*
 * Builds the page that edits the data cursors of a chart and supplies the base class with their
 * count, access, creation and removal. Most fields are bound by property name; the style and the
 * channel need lambdas, as a list entry is not the stored value there. The channel list is
 * refilled before each load and each time it opens, so that the reader can find the stored name.
 */
#include "addins/plot/props/PropsCursors.h"

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/PropsDropList.h"
#include "addins/plot/props/PropsTexts.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace plotprops;

namespace {
// Index of the last style entry, which has no style value of its own. Entries 0 to 5 are cast
// straight to TCursorStyle, so a style inserted before it means changing this number.
constexpr int kScopeEntry = 6;
// Stored in ChannelName for a cursor that covers all channels. The list shows a translated text
// for it, so entry 0 is mapped to this constant in both directions.
const QString kAll = QStringLiteral("<All>");
} // namespace

void TCursorsFrame::build()
{
    m_prefix = QStringLiteral("DataCursor");
    QWidget *area = buildListColumn(PropsCursors_CursorsLabel, DlgProps_RemoveButton);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    QFormLayout *form = addTab(m_tabs, DlgProps_TabGeneral);
    edit(form, DlgProps_Name, "Name", TPropsKind::Text);
    check(form, PropsCursors_SnapToDataPoint, "SnapToDataPoint");
    QComboBox *style = list(form, DlgProps_Style, "",
                            {&PropsCursors_StyleValueXY, &PropsCursors_StyleValueX, &PropsCursors_StyleValueY,
                             &PropsCursors_StyleDeltaX, &PropsCursors_StylePeakPeak, &PropsCursors_StyleFrequency,
                             &PropsCursors_StyleValueYScopeStyle});
    style->setObjectName(QStringLiteral("DataCursorStyle"));
    // Entry 6 is "Value Y" drawn the oscilloscope way.
    m_binding.AddCustom(
        style,
        [style](const QObject &o) {
            const auto &cursor = static_cast<const TPlotDataCursor &>(o);
            // ScopeStyle takes precedence; Style is looked at only when it is off.
            style->setCurrentIndex(cursor.ScopeStyle ? kScopeEntry : int(cursor.Style));
        },
        [style](QObject &o) {
            auto &cursor = static_cast<TPlotDataCursor &>(o);
            const int entry = style->currentIndex();
            if (entry < 0)
                return;
            // Both fields are written each time, so leaving the scope entry also clears the flag.
            // Entry 6 gives ScopeStyle true with cursValueY; entry 3 gives false with
            // TCursorStyle(3).
            cursor.ScopeStyle = entry == kScopeEntry;
            cursor.Style = entry == kScopeEntry ? PlotEnums::cursValueY : PlotEnums::TCursorStyle(entry);
        });
    spin(form, PropsCursors_PointerPenWidth, "PointerPenWidth", 1, 50);
    color(form, DlgProps_Color, "Color");
    check(form, PropsCursors_UseChannelColor, "UseChannelColor");
    font(form, "Font");
    m_channels = list(form, PropsCursors_Channel, "", {});
    static_cast<TPropsDropList *>(m_channels)->BeforePopup = [this] { fillChannels(); };
    m_channels->setObjectName(QStringLiteral("DataCursorChannel"));
    m_binding.AddCustom(
        m_channels,
        [this](const QObject &o) {
            const QString name = static_cast<const TPlotDataCursor &>(o).ChannelName;
            // A name without a matching channel selects nothing (-1), and the writer below then
            // leaves ChannelName as it is.
            m_channels->setCurrentIndex(name.compare(kAll, Qt::CaseInsensitive) == 0 ? 0 : m_channels->findText(name));
        },
        [this](QObject &o) {
            const int entry = m_channels->currentIndex();
            if (entry >= 0)
                static_cast<TPlotDataCursor &>(o).ChannelName = entry == 0 ? kAll : m_channels->currentText();
        });
}

// Rebuilds the list with signals blocked, so that the refill is not taken for a user's choice, and
// selects the earlier text again if it still exists.
void TCursorsFrame::fillChannels()
{
    const QSignalBlocker block(m_channels);
    const QString current = m_channels->currentText();
    m_channels->clear();
    m_channels->addItem(text(PropsCursors_AllChannels));
    for (int i = 0; i < chart().ChannelCount(); ++i)
        m_channels->addItem(chart().Channel(i)->Name);
    m_channels->setCurrentIndex(m_channels->findText(current));
}

void TCursorsFrame::UpdateDisplay()
{
    // The channel names must be in place before the base class loads the cursor. The pointer is
    // null until build() has run.
    if (m_channels)
        fillChannels();
    TPropsObjectFrame::UpdateDisplay();
}

int TCursorsFrame::objectCount() const { return chart().DataCursorCount(); }
TPlotObject *TCursorsFrame::objectAt(int index) const { return chart().DataCursor(index); }
void TCursorsFrame::deleteObject(int index) { chart().DeleteDataCursor(index); }
int TCursorsFrame::swatchColor(const TPlotObject *o) const { return static_cast<const TPlotDataCursor *>(o)->Color; }

void TCursorsFrame::addObject()
{
    // AddDataCursor() returns the index of the new cursor, which DataCursor() turns into the
    // object. Cursors added on this page start with their own colour and without the options menu
    // setting.
    TPlotDataCursor *cursor = chart().DataCursor(chart().AddDataCursor());
    cursor->UseChannelColor = false;
    cursor->MenuUserCanChangeOptions = false;
}

// Differs from addObject() above only in its first letter: this one passes the call on to the base
// class and sets nothing itself.
void TCursorsFrame::AddObject() { TPropsObjectFrame::AddObject(); }
