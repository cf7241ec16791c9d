/*
 * Builds the read-only property set that describes one trace line. LineSet picks the set's name
 * and type texts by entry kind, wraps the entry and its two ready-made time texts in a
 * TTraceLineDatum, and adds a row for each property that makes sense for that kind. The datum is
 * the object behind the rows; its getters answer with empty or zero values where the entry has no
 * message. A command's text is stored as one string and split on demand into the command word and
 * its parameters.
 */
#include "veltrix/trace/TraceLineProperties.h"

#include "veltrix/trace/TracerPropertyTexts.h"

#include "veltrix/connections/ConnectionPropertyTexts.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// One property to add. `name` is passed on untranslated, while the other three texts are resource
// records that add() looks up in the resources.
struct TRow {
    const char *name;
    const TResStringRec *category, *display, *help;
    VtPropertyType type;
};

void add(TProperties &set, QObject *owner, const TRow &r)
{
    set.Add(owner, text(*r.category), QString::fromLatin1(r.name), text(*r.display), text(*r.help), r.type);
}

// Gives the length of the command word, which is the whole text when there is no blank. For "send
// 100 2" it is 4, so CommandText returns "send" and Text returns "100 2"; for "stop" the parameter
// text is empty.
int commandSplit(const QString &s)
{
    const int blank = s.indexOf(QLatin1Char(' '));
    return blank < 0 ? s.size() : blank;
}

} // namespace

TTraceLineDatum::TTraceLineDatum(const TLogEntry &entry, QString absoluteTime, QString relativeTime)
    : m_entry(entry), m_absolute(std::move(absoluteTime)), m_relative(std::move(relativeTime))
{
}

QString TTraceLineDatum::CanID() const
{
    // Events, comments and commands may come without a message buffer, so this getter and the ones
    // below test the pointer first.
    const TMsgBuff *m = m_entry.MsgBuff();
    return m ? m->GetIDString() : QString();
}

int TTraceLineDatum::DataLength() const
{
    const TMsgBuff *m = m_entry.MsgBuff();
    return m ? m->DataLength() : 0;
}

int TTraceLineDatum::DLC() const
{
    const TMsgBuff *m = m_entry.MsgBuff();
    return m ? m->DLC() : 0;
}

bool TTraceLineDatum::IsExtended() const
{
    const TMsgBuff *m = m_entry.MsgBuff();
    return m && m->IsExtended();
}

QString TTraceLineDatum::TypeText() const
{
    const TMsgBuff *m = m_entry.MsgBuff();
    if (!m)
        return {};
    // The remote frame test comes first, as DataTypeText is used for the other frames only.
    return m->IsRTR() ? QStringLiteral("RTR") : m->DataTypeText().trimmed();
}

QString TTraceLineDatum::Text() const
{
    const QString &s = m_entry.Text();
    // For a command this is only the parameter part, trimmed of the blank that separates it from
    // the command word; other kinds return their text unchanged.
    return m_entry.IsCommand() ? s.mid(commandSplit(s)).trimmed() : s;
}

QString TTraceLineDatum::CommandText() const
{
    return m_entry.IsCommand() ? m_entry.Text().left(commandSplit(m_entry.Text())) : QString();
}

namespace TraceLineProperties {

ComPtr<IVTProperties> LineSet(const TLogEntry &entry, const QString &absoluteTime, const QString &relativeTime,
                              IDispatch *application)
{
    // Both pointers are set together in each branch, and a kind that matches none returns null
    // before anything is allocated. So they can be dereferenced below, and callers have to expect
    // a null result.
    const TResStringRec *type = nullptr, *name = nullptr;
    if (entry.IsMessage())
        type = &Property_TraceMessageType, name = &Property_TraceMessageName;
    else if (entry.IsEvent())
        type = &Property_TraceEventType, name = &Property_TraceEventName;
    else if (entry.IsComment())
        type = &Property_TraceCommentType, name = &Property_TraceCommentName;
    else if (entry.IsCommand())
        type = &Property_TraceCommandType, name = &Property_TraceCommandName;
    else
        return nullptr;

    auto *datum = new TTraceLineDatum(entry, absoluteTime, relativeTime);
    auto *set = new TProperties(datum, application, &Veltrix6TypeLib(), nullptr, text(*name), text(*type));
    // From here on the ComPtr holds the set, and the raw pointer serves only to fill it. The set
    // is then told to own the datum, which is why nothing here deletes it.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    set->setOwnsParent(true);
    set->IgnoreNameProp();
    const TResStringRec &misc = Property_CategoryMisc, &data = Property_CategoryData;
    // Comments and commands get no bus, time or index rows.
    const bool timed = entry.IsMessage() || entry.IsEvent();
    if (timed) {
        if (entry.Bus() > 0)
            add(*set, datum, {"Bus", &misc, &Property_Bus_Display, &Property_Bus_Help, vtPropertyTypeInteger});
        // The caption is the same for all three cases; only the help text differs between an
        // event, a received and a sent message.
        const TResStringRec *timeHelp = entry.IsEvent() ? &Property_AbsoluteTimeEvent_Help
                                        : entry.IsReceived() ? &Property_AbsoluteTimeRcv_Help
                                                             : &Property_AbsoluteTimeXmt_Help;
        add(*set, datum, {"AbsoluteTime", &misc, &Property_AbsoluteTime_Display, timeHelp, vtPropertyTypeString});
        add(*set, datum,
            {"RelativeTime", &misc, &Property_RelativeTime_Display, &Property_RelativeTime_Help, vtPropertyTypeString});
    }
    if (entry.IsMessage())
        add(*set, datum, {"TypeText", &misc, &Property_Type_Display, &Property_Type_Trace_Help, vtPropertyTypeString});
    // Index 0 stands for an entry without a number, so the row is left out rather than shown as 0.
    if (timed && entry.Index() != 0)
        add(*set, datum, {"Index", &misc, &Property_TraceIndex_Display, &Property_TraceIndex_Help, vtPropertyTypeInteger});
    // Other messages, such as status or error frames, get no CAN rows, because an identifier or
    // DLC would say nothing useful about them.
    if (entry.IsDataFrame() || entry.IsRTR()) {
        const TResStringRec &can = Property_CategoryCAN;
        for (const TRow &r : {TRow{"CanID", &can, &Property_CanID_Display, &Property_CanIdTrace_Help, vtPropertyTypeString},
                              TRow{"DataLength", &can, &Property_DataLength_Display, &Property_DataLengthTrace_Help,
                                   vtPropertyTypeInteger},
                              TRow{"DLC", &can, &Property_DLC_Display, &Property_DLC_Help, vtPropertyTypeInteger},
                              TRow{"IsExtended", &can, &Property_IsExtended_Display, &Property_IsExtended_Help,
                                   vtPropertyTypeBool},
                              TRow{"IsRTR", &can, &Property_IsRTR_Display, &Property_IsRTR_Help, vtPropertyTypeBool}})
            add(*set, datum, r);
    }
    // The name Text serves events, comments and commands alike, each with its own caption and
    // help; for a command it is captioned as the parameter.
    if (entry.IsEvent())
        add(*set, datum, {"Text", &data, &Property_Description_Display, &Property_Description_Event_Help,
                          vtPropertyTypeString});
    if (entry.IsComment())
        add(*set, datum, {"Text", &data, &Property_Comment_Display, &Property_Comment_Help, vtPropertyTypeString});
    if (entry.IsCommand()) {
        add(*set, datum, {"CommandText", &data, &Property_CommandText_Display, &Property_Command_Trace_Help,
                          vtPropertyTypeString});
        add(*set, datum,
            {"Text", &data, &Property_Parameter_Display, &Property_Parameter_Trace_Help, vtPropertyTypeString});
    }
    // This comes after the last row has been added; a new row belongs above it so that it is
    // covered too.
    set->SetAllReadOnly();
    return result;
}

} // namespace TraceLineProperties
