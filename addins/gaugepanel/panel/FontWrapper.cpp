/*
 * Lets scripts and the properties window read and change one TGaugeFont through the same object.
 * Getters go through call() straight to the font. Setters first bring the wrapper's copy up to
 * date with followFont, change one value in it and end in applyUnlessUpdating, which writes the
 * whole copy back. The update count decides whether these two helpers act: while it is above 0,
 * puts only collect in the copy and the last EndUpdate writes them.
 */
#include "addins/gaugepanel/panel/FontWrapper.h"

#include "addins/gaugepanel/controls/PropertyTexts.h"
#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <array>

namespace {

// Pairs a style flag with the resource of its word. FontString and setFontString both use the same
// table, so a text written by one is understood by the other.
struct TStyleWord
{
    TGaugeFont::TFontStyle flag;
    const TResStringRec *word;
};

// The order the description lists them in.
const std::array<TStyleWord, 4> &StyleWords()
{
    // Holds the resource, not the text, so the word is looked up at each use.
    static const std::array<TStyleWord, 4> words{{{TGaugeFont::fsBold, &Localize_SBold},
                                                  {TGaugeFont::fsItalic, &Localize_SItalic},
                                                  {TGaugeFont::fsUnderline, &Localize_SUnderline},
                                                  {TGaugeFont::fsStrikeOut, &Localize_SStrikeout}}};
    return words;
}

} // namespace

// Creates the wrapper on the first request and keeps it in the font's slot, so later requests get
// the same object with its copy and update count. The owner matters only on that first request.
ComPtr<IVTFont> SettingsFaces::Of(TGaugeFont &font, QWidget *owner)
{
    TAutomationSlot &slot = font.AutomationFace();
    if (!slot)
        (new TFontWrapper(&font, owner))->adoptInto(slot);
    // The cast relies on this slot holding nothing but a TFontWrapper.
    return ComPtr<IVTFont>(static_cast<TFontWrapper *>(slot.get()));
}

TFontWrapper::TFontWrapper(TGaugeFont *font, QWidget *owner)
    : TSettingsFace(font, owner, Veltrix6TypeLib()), m_name(font->Name()), m_size(font->Size()),
      m_color(font->Color()), m_style(font->Style())
{
}

QString TFontWrapper::Name() { return call([](TGaugeFont &f) { return f.Name(); }); }
int32_t TFontWrapper::Color() { return call([](TGaugeFont &f) { return int32_t(f.Color()); }); }
int32_t TFontWrapper::Size() { return call([](TGaugeFont &f) { return int32_t(f.Size()); }); }
bool TFontWrapper::Bold() { return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsBold); }); }
bool TFontWrapper::Italic() { return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsItalic); }); }
bool TFontWrapper::Underline()
{
    return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsUnderline); });
}
bool TFontWrapper::Strikeout()
{
    return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsStrikeOut); });
}

void TFontWrapper::setName(const QString &value)
{
    // The name compares with the copy: a name put during an update counts.
    call([&](TGaugeFont &f) {
        // Outside an update this makes m_name the font's own name, so the test below compares with
        // the font. Inside one it does nothing: with the font on Arial, putting Tahoma and then
        // Arial leaves Arial in the copy, because the second put differs from Tahoma.
        followFont(f);
        if (value == m_name)
            return;
        m_name = value;
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setColor(int32_t value)
{
    call([&](TGaugeFont &f) {
        followFont(f);
        if (TColor(value) == f.Color())
            return;
        m_color = TColor(value);
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setSize(int32_t value)
{
    call([&](TGaugeFont &f) {
        followFont(f);
        if (value == f.Size())
            return;
        m_size = value;
        applyUnlessUpdating(f);
    });
}

// The four style setters share this path. Only the given flag changes in the copy; the other three
// keep their state.
void TFontWrapper::setStyle(TGaugeFont::TFontStyle flag, bool on)
{
    call([&](TGaugeFont &f) {
        followFont(f);
        if (f.Style().testFlag(flag) == on)
            return;
        m_style.setFlag(flag, on);
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setBold(bool value) { setStyle(TGaugeFont::fsBold, value); }
void TFontWrapper::setItalic(bool value) { setStyle(TGaugeFont::fsItalic, value); }
void TFontWrapper::setUnderline(bool value) { setStyle(TGaugeFont::fsUnderline, value); }
void TFontWrapper::setStrikeout(bool value) { setStyle(TGaugeFont::fsStrikeOut, value); }

void TFontWrapper::BeginUpdate()
{
    // Counts instead of setting a flag, so updates can nest: after two BeginUpdate calls the first
    // EndUpdate lowers the count to 1 and writes nothing, the second reaches 0 and writes.
    call([this](TGaugeFont &) { ++m_updateCount; });
}

void TFontWrapper::EndUpdate()
{
    call([this](TGaugeFont &f) {
        // Without the lower bound a surplus EndUpdate would leave -1, and the next BeginUpdate
        // would only reach 0 and hold nothing back.
        m_updateCount = std::max(0, m_updateCount - 1);
        applyUnlessUpdating(f);
    });
}

QString TFontWrapper::FontString()
{
    return call([](TGaugeFont &f) {
        QStringList styles;
        for (const TStyleWord &w : StyleWords())
            if (f.Style().testFlag(w.flag))
                styles << ZentGetResourceString(*w.word);
        const QString text = QStringLiteral("%1,%2pt").arg(f.Name()).arg(f.Size());
        // With no style set the third field is left out together with its comma. The words are
        // joined by "+" because the comma already separates the fields.
        return styles.isEmpty() ? text : text + QLatin1Char(',') + styles.join(QLatin1Char('+'));
    });
}

// "Tahoma, 12pt, bold + underline" sets all three parts, since fields and words are trimmed.
// "Tahoma" alone keeps the size but clears the styles, and an empty text keeps name and size and
// clears the styles too.
void TFontWrapper::setFontString(const QString &text)
{
    call([&](TGaugeFont &f) {
        followFont(f);
        const QStringList fields = text.split(QLatin1Char(','));
        const QString name = fields.value(0).trimmed();
        if (!name.isEmpty())
            m_name = name;
        if (fields.size() > 1) {
            const QString size = fields.at(1).trimmed();
            qsizetype digits = 0;
            // Counts ASCII digits only, as isDigit also accepts those of other scripts. "12pt"
            // gives two digits and so 12, "10.5pt" gives 10, and "-5pt" gives none, which keeps
            // the size.
            while (digits < size.size() && size.at(digits).isDigit() && size.at(digits).unicode() < 128)
                ++digits;
            // Nine digits at most: a longer run is no font size and would overflow.
            const int points = digits > 0 && digits <= 9 ? size.left(digits).toInt() : 0;
            if (points > 0)
                m_size = points;
        }
        // Starts empty, so a style whose word is absent gets switched off. Words that match no
        // table entry are ignored.
        TGaugeFont::TFontStyles style;
        if (fields.size() > 2)
            for (const QString &part : fields.at(2).split(QLatin1Char('+')))
                for (const TStyleWord &w : StyleWords())
                    if (part.trimmed().compare(ZentGetResourceString(*w.word), Qt::CaseInsensitive) == 0)
                        style |= w.flag;
        m_style = style;
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::EnumProperties(TProperties &props, const PropertyRows::TFontRow &listing)
{
    // Checked before anything is added, so a bad instance leaves the set unchanged. The range
    // matches the properties FontString1 to FontString5, whose names the row below builds from the
    // number.
    if (listing.instance < 1 || listing.instance > 5)
        throw EOleSysError(E_INVALIDARG, QStringLiteral("Invalid FontWrapper Instance!"));
    TProperty *row = props.Add(this, listing.category, QStringLiteral("FontString%1").arg(listing.instance),
                               listing.displayName, listing.help, vtPropertyTypeFont);
    auto *own = new TProperties(this, props.applicationDispatch(), &Veltrix6TypeLib(), props.typeLib(),
                                listing.wrapperName);
    // Keeps a reference to the new set until this method returns, while its rows are added and
    // handed to the parent row.
    ComPtr<IVTProperties> hold(static_cast<IVTProperties *>(own));
    own->IgnoreNameProp(); // the font's Name is a row, not the set's name
    auto add = [&](const char *name, const TResStringRec &display, const TResStringRec &help, VtPropertyType type) {
        return own->Add(this, listing.category, QString::fromLatin1(name), ZentGetResourceString(display),
                        ZentGetResourceString(help), type);
    };
    add("Name", Localize_SName_Display, Localize_SFontName_Help, vtPropertyTypeFontName);
    if (listing.supportsColor)
        add("Color", Localize_SColor_Display, Localize_SFontColor_Help, vtPropertyTypeColor);
    // The minimum of 1 agrees with setFontString, which takes over only sizes above 0.
    add("Size", Localize_SSize_Display, Localize_SFontSize_Help, vtPropertyTypeUnknown)->setMin(Variant(int32_t(1)));
    add("Bold", Localize_SBold_Display, Localize_SBold_Help, vtPropertyTypeUnknown);
    add("Italic", Localize_SItalic_Display, Localize_SItalic_Help, vtPropertyTypeUnknown);
    add("Underline", Localize_SUnderline_Display, Localize_SUnderline_Help, vtPropertyTypeUnknown);
    add("Strikeout", Localize_SStrikeout_Display, Localize_SStrikeout_Help, vtPropertyTypeUnknown);
    props.AddBoundSubProperties(row, *own);
    // Remembered for applyUnlessUpdating. The QPointer turns null when the row is deleted, so a
    // wrapper that outlives its listing holds no dangling row.
    m_listedRow = row;
}

// Needed before each put because applyUnlessUpdating writes name, size, color and style together:
// with an old copy, a put of the color would also bring back an old name. During an update it must
// not run, or it would overwrite the values collected so far.
void TFontWrapper::followFont(const TGaugeFont &f)
{
    if (m_updateCount > 0)
        return;
    m_name = f.Name();
    m_size = f.Size();
    m_color = f.Color();
    m_style = f.Style();
}

void TFontWrapper::applyUnlessUpdating(TGaugeFont &f)
{
    if (m_updateCount > 0)
        return;
    // Inside a window's change the font row records the instrument first
    // (undo) and marks the panel modified after, as its other rows do.
    TProperty *row = TProperties::ChangeOpen() ? m_listedRow.data() : nullptr;
    // Stays null when no window change is open or no row lists the wrapper; the font is then
    // written without telling a row.
    TProperties *rows = row ? row->collection() : nullptr;
    if (rows)
        rows->PropertyChange(row);
    // One notification for the whole font, so the owner lays out once.
    f.BeginUpdate();
    f.SetName(m_name);
    if (m_size != f.Size())
        f.SetSize(m_size);
    f.SetColor(m_color);
    f.SetStyle(m_style);
    f.EndUpdate();
    // Comes after the font's EndUpdate, so the font already has its new values when the row
    // reports the change.
    if (rows)
        rows->PropertyChanged(row);
}
