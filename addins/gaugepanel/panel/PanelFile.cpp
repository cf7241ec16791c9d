/*
 * Turns a whole panel into component text and back, and does the same for single instruments.
 * Writing puts the form data first as the header object, then one object per scene with its
 * instruments as children. Reading parses the text into objects, checks the header and the
 * instrument limits, and then builds widgets from the class table. Texts below format 3 get their
 * class names replaced before the full parse, while a shared flag tells the controls that old
 * values are coming. Scenes are sorted, one is activated and signals are bound after every object
 * has been read without error.
 */
#include "addins/gaugepanel/panel/PanelFile.h"

#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "common/AfxMessageBox.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Old class name first, its replacement second. Several old names may lead to one new class, as
// TAbDial and TExtAbDial both do to _Dial.
const char *const kRenames[][2] = {
    {"TScene", "_Scene"}, {"TAbBar", "_Bar"}, {"TAbVBar", "_VerticalBar"}, {"TAbHBar", "_HorizontalBar"},
    {"TAbVMeter", "_VerticalMeter"}, {"TAbHMeter", "_HorizontalMeter"}, {"TAb120Meter", "_Analog120Meter"},
    {"TAb180Meter", "_Analog180Meter"}, {"TAb270Meter", "_Analog270Meter"}, {"TAbValueInd", "_ValueIndicator"},
    {"TAbDial", "_Dial"}, {"TExtAbDial", "_Dial"}, {"TAbVSlider", "_VerticalSlider"},
    {"TExtAbVSlider", "_VerticalSlider"}, {"TExtAbHSlider", "_HorizontalSlider"}, {"TExtAbLED", "_LED"},
    {"TExtAbToggleSwitch", "_ToggleSwitch"}, {"TExtAbRockerSwitch", "_RockerSwitch"}, {"TAbClock", "_Clock"},
    {"TAbMiniTrend", "_Trend"}, {"TExtLabel", "_Label"}, {"TExtImage", "_PictureBox"},
    {"TBitmapList", "_BitmapList"}, {"TExtButton", "_Button"}, {"TValueEdit", "_ValueEdit"}};

// Paired by position with the geometry array in InstrumentObject, so both must keep the same
// order.
const char *const kGeometry[] = {"Left", "Top", "Width", "Height"};

QString Describe(const TTextError &e)
{
    return QStringLiteral("%1 (line %2, column %3)").arg(e.Message).arg(e.Line).arg(e.Column);
}

TTextObject InstrumentObject(QWidget *w)
{
    TTextObject o;
    o.Name = w->objectName();
    o.ClassName = InstrumentClasses::StreamClass(w);
    const int geometry[] = {w->x(), w->y(), w->width(), w->height()};
    for (int i = 0; i < 4; ++i)
        o.Properties.push_back({QString::fromLatin1(kGeometry[i]), TTextValue::MakeInt(geometry[i])});
    ComponentStreaming::WriteProperties(w, o.Properties);
    return o;
}

// A value that is absent or not an integer leaves that side as Create made it. Negative sizes
// become 0 while negative positions are kept: Left = -5 stays -5, Width = -5 gives 0.
void ReadGeometry(QWidget *w, const TTextObject &o)
{
    QRect r(w->geometry());
    auto get = [&](const char *name, int def) {
        const TTextProperty *p = o.Find(QString::fromLatin1(name));
        return p && p->Value.Kind == TTextValue::vkInteger ? int(p->Value.Int) : def;
    };
    w->setGeometry(get("Left", r.x()), get("Top", r.y()), std::max(0, get("Width", r.width())),
                   std::max(0, get("Height", r.height())));
}

// The instrument of an object block; nullptr for a kind this build does not
// know (skipped with its contents).
QWidget *ReadInstrument(TScene *scene, const TTextObject &child)
{
    const InstrumentClasses::TEntry *entry = nullptr;
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries())
        if (child.ClassName.compare(QLatin1String(e.ClassName), Qt::CaseInsensitive) == 0)
            entry = &e;
    if (!entry)
        return nullptr;
    // The class name from the text only picks a table entry; the entry's Create makes the widget,
    // on the scene's canvas and still hidden. ReadScene shows it itself, while users of
    // ReadInstruments must do so on their own.
    QWidget *w = entry->Create(scene->Canvas());
    w->setObjectName(child.Name);
    ReadGeometry(w, child);
    // The properties are read between BeginLoading and Loaded, so the instrument can tell streamed
    // values from later edits. Keep the three calls together and in this order.
    InstrumentAccess::BeginLoading(w);
    ComponentStreaming::ReadProperties(w, child);
    InstrumentAccess::Loaded(w);
    return w;
}

TScene *ReadScene(TInstrumentsPanel &panel, const TTextObject &o)
{
    auto *scene = new TScene(&panel, o.Name);
    ComponentStreaming::ReadProperties(scene, o);
    for (const TTextObject &child : o.Children)
        if (QWidget *w = ReadInstrument(scene, child))
            w->show();
    // Comes after the children, since the canvas can take account of them only once they exist
    // with their geometry.
    scene->FitCanvas();
    return scene;
}

} // namespace

QByteArray TPanelFile::Write(TInstrumentsPanel &panel)
{
    TTextObject header;
    header.ClassName = ComponentStreaming::StreamClassName(&panel.Data());
    ComponentStreaming::WriteProperties(&panel.Data(), header.Properties);
    QByteArray out = ComponentTextWriter::WritePanel(header);
    const QList<TScene *> &scenes = panel.Scenes();
    for (int i = 0; i < scenes.size(); ++i) {
        TScene *scene = scenes[i];
        // Renumbered before the properties are written, because Read puts the scenes in order by
        // Index().
        scene->SetIndex(i);
        TTextObject o;
        o.Name = scene->objectName();
        o.ClassName = ComponentStreaming::StreamClassName(scene);
        ComponentStreaming::WriteProperties(scene, o.Properties);
        for (QWidget *w : scene->Instruments())
            o.Children.push_back(InstrumentObject(w));
        out += ComponentTextWriter::WritePanel(o);
    }
    return out;
}

QByteArray TPanelFile::WriteInstrument(QWidget *instrument)
{
    return ComponentTextWriter::WritePanel(InstrumentObject(instrument));
}

// The text is parsed completely before the first widget is made, so a syntax error creates
// nothing. True means that the text parsed: with unknown classes alone, the list gains no entry.
// New widgets are appended to what the list already holds.
bool TPanelFile::ReadInstruments(TScene *scene, const QByteArray &text, QList<QWidget *> &created)
{
    std::vector<TTextObject> objects;
    TTextError error;
    if (!TComponentTextParser::Parse(text, objects, error))
        return false;
    for (const TTextObject &o : objects)
        if (QWidget *w = ReadInstrument(scene, o))
            created.append(w);
    return true;
}

QByteArray TPanelFile::RenameOldClasses(const QByteArray &text)
{
    QByteArray out;
    for (QByteArray line : text.split('\n')) {
        // Takes off the indentation and a trailing carriage return, so that each line can be given
        // a uniform CR LF below.
        line = line.trimmed();
        const int blank = line.indexOf(' ');
        const int colon = line.indexOf(':');
        // Only lines that open an object are changed; a property value that happens to contain an
        // old class name stays as it is.
        if (blank > 0 && colon > 0 && line.left(blank).compare("object", Qt::CaseInsensitive) == 0) {
            // The whole class name is compared, not a part of it. TExtAbVSlider contains
            // TAbVSlider when case is ignored, and replacing that part would give
            // TEx_VerticalSlider.
            const QByteArray cls = line.mid(colon + 1).trimmed().replace(" ", "");
            for (const auto &r : kRenames)
                if (cls.compare(r[0], Qt::CaseInsensitive) == 0) {
                    QString s = QString::fromLatin1(line);
                    s.replace(QLatin1String(r[0]), QLatin1String(r[1]), Qt::CaseInsensitive);
                    line = s.toLatin1();
                    break;
                }
        }
        out += line + "\r\n";
    }
    return out;
}

namespace {
// Raised while a file below format 3 is read, so scenes and instruments
// convert their old values; lowered at every way out of the load.
struct TOldFormatScope
{
    // Lets the destructor leave the shared flag alone when this load did not raise it.
    bool raised = false;
    void Raise() { raised = true, TPanelCustomControl::LoadingOldFormat.store(true); }
    ~TOldFormatScope()
    {
        if (raised)
            TPanelCustomControl::LoadingOldFormat.store(false);
    }
};
} // namespace

namespace {
// Knows the new name only, so old files must have gone through RenameOldClasses before.
bool isScene(const TTextObject &o) { return o.ClassName.compare(QLatin1String("_Scene"), Qt::CaseInsensitive) == 0; }

// Refuses a file whose scenes hold more instruments together than a panel
// can show, at the scene that crosses the limit. A scene beyond its own
// limit is refused by its name instead.
void checkPanelInstruments(const std::vector<TTextObject> &objects, size_t complete, TTextError &error)
{
    // Counting goes on after the limit is crossed, so the message gives the full sum while the
    // line is that of the first scene beyond it. Scenes of 900, 500, 200 and 50 report 1650
    // instruments in 4 scenes, at the third.
    qsizetype total = 0;
    int scenes = 0;
    const TTextObject *crossing = nullptr;
    for (size_t i = 1; i < complete; ++i)
        if (isScene(objects[i])) {
            if (objects[i].Children.size() > size_t(TPanelFile::MaxSceneInstruments))
                return;
            ++scenes;
            total += objects[i].Children.size();
            if (!crossing && total > TPanelFile::MaxPanelInstruments)
                crossing = &objects[i];
        }
    if (!crossing)
        return;
    error.Message = ZentFormat(PanelTexts_TooManyPanelInstruments, {int(total), scenes, int(TPanelFile::MaxPanelInstruments)});
    error.Line = crossing->Line;
    error.Column = 1;
}
} // namespace

TPanelFile::TResult TPanelFile::Read(TInstrumentsPanel &panel, const QByteArray &bytes)
{
    TResult result;
    TOldFormatScope oldFormat;
    if (bytes.size() > MaxSize) {
        result.Error = QStringLiteral("file larger than 64 MiB");
        return result;
    }
    TFormData &data = panel.Data();
    QByteArray text = bytes;
    TTextObject first;
    TTextError error;
    // Only the header is needed here: its version decides whether the text must be converted
    // before everything is parsed.
    if (TComponentTextParser::ParseOne(text, first, error)) {
        data.Reset();
        ComponentStreaming::ReadProperties(&data, first);
        if (data.VersionMain() < 3) {
            result.OldFormat = true;
            oldFormat.Raise();
            text = RenameOldClasses(text);
        }
    }
    std::vector<TTextObject> objects;
    TComponentTextParser::Parse(text, objects, error);
    if (!objects.empty() && objects.front().ClassName.compare(QLatin1String("_FormData"), Qt::CaseInsensitive) == 0) {
        // The header is read a second time, from the text as converted; the reset keeps values of
        // the first pass from lingering.
        data.Reset();
        ComponentStreaming::ReadProperties(&data, objects.front());
    } else if (!error.IsError()) {
        error.Message = QStringLiteral("'_FormData' expected");
        error.Line = error.Column = 1;
    }
    if (data.Version() > 0)
        data.SetFormatVersion(QString::fromLatin1(TFormData::CurrentFormat));
    if (!error.IsError() && data.VersionMain() > 3)
        return result; // refused: no text, "Incorrect file format!"
    // With an error, what stands before the failing object is still read.
    const size_t complete = error.IsError() && !objects.empty() ? objects.size() - 1 : objects.size();
    // Must stay ahead of the loop, which starts creating widgets.
    checkPanelInstruments(objects, complete, error);
    for (size_t i = 1; i < complete && !error.IsError(); ++i) {
        const TTextObject &o = objects[i];
        if (isScene(o)) {
            if (int(o.Children.size()) > MaxSceneInstruments) {
                error.Message = ZentFormat(PanelTexts_TooManyInstruments,
                                           {o.Name, int(o.Children.size()), int(MaxSceneInstruments)});
                error.Line = o.Line;
                error.Column = 1;
                break;
            }
            panel.InsertScene(ReadScene(panel, o));
        } else if (!InstrumentClasses::Find(InstrumentAccess::KindOfName(o.ClassName))) {
            error.Message = QStringLiteral("Class %1 not found").arg(o.ClassName);
            error.Line = o.Line;
            error.Column = 1;
            break;
        }
    }
    if (error.IsError()) {
        result.Error = Describe(error);
        return result;
    }
    result.Ok = true;
    panel.SetAutoFrameRate(data.AutoFrameRate());
    panel.SetUpdateFrameRate(data.UpdateFrameRate());
    if (panel.Scenes().size() > 1)
        panel.RemoveScene(panel.Scenes().first());
    QList<TScene *> sorted = panel.Scenes();
    // Stable, so scenes with equal indexes keep their order: 2, 0, 0 becomes the two zeros as they
    // stood, then 2.
    std::stable_sort(sorted.begin(), sorted.end(), [](TScene *a, TScene *b) { return a->Index() < b->Index(); });
    panel.ReorderScenes(sorted);
    // A position in the sorted list, not a scene's own Index(). Out of range falls back to the
    // first: 5 with three scenes activates position 0.
    const int index = data.SceneIndex();
    panel.ActivateScene(sorted.value(index >= 0 && index < sorted.size() ? index : 0), true);
    // A background image that could not be loaded is reported in the output and does not fail the
    // load.
    for (TScene *s : sorted)
        if (!s->BackImagePath().isEmpty() && !s->HasBackImage())
            panel.Output(ZentFormat(PanelTexts_MissingBackImage, {s->objectName(), s->BackImagePath()}));
    panel.BindAllSignals();
    return result;
}

// An empty Error stands for the refused format, so any other failure has to set a message.
QString TPanelFile::ErrorText(const TResult &result)
{
    return result.Error.isEmpty() ? ZentGetResourceString(PanelTexts_IncorrectFormat)
                                  : ZentFormat(PanelTexts_LoadError, {result.Error});
}

void TPanelFile::ShowError(const TResult &result)
{
    AfxMessageBox(ErrorText(result), mtError, MsgButtons({mbOK}), ZentGetResourceString(PanelTexts_Caption));
}
