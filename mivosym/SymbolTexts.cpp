/*
 * Supplies the wording and the error kind of each message, in English or German. One table,
 * indexed by the message number, joins each message to its resource string and kind; kindOf() and
 * text() both read it, and the same table feeds the registration of the strings. English comes
 * straight from the resource record, while German is looked up by the record's name in a language
 * list that is loaded on first use and then kept. A German text that cannot be found falls back to
 * English, so a lookup still yields a message.
 */
#include "mivosym/SymbolTexts.h"

#include "common/ZentLanguages.h"
#include "common/ZentLocalizerStorage.h"
#include "common/ZentResourceStrings.h"

#include <QFile>

namespace mivosym {
namespace {

// The English texts are the registered resource strings of the library; the German ones come
// from its localization resource ":/ZENTLOCALIZATION/MivoSym". Both are needed at once: each
// symbols object chooses its own language (SetLanguage), whatever the program shows.
ZENT_RESOURCESTRING(MivoSym_FirstLine, "The first line must be FormatVersion=3.1, 5.0 or 6.0.");
// The markers %1 to %4 in these texts are still unfilled when text() returns them. A translation
// must keep the same numbers with the same meaning, but may put them in another order within its
// sentence.
ZENT_RESOURCESTRING(MivoSym_VersionUnsupported, "Format version %1 is not supported (3.1, 5.0 or 6.0).");
ZENT_RESOURCESTRING(MivoSym_LineTooLong, "Line is too long (%1 bytes, at most %2).");
ZENT_RESOURCESTRING(MivoSym_EqualsExpected, "'=' expected after '%1'.");
ZENT_RESOURCESTRING(MivoSym_UnknownKeyword, "Unknown keyword '%1'.");
ZENT_RESOURCESTRING(MivoSym_UnknownSection, "Unknown section '%1'.");
ZENT_RESOURCESTRING(MivoSym_UnknownOption, "Unknown option '%1'.");
ZENT_RESOURCESTRING(MivoSym_UnknownDataType, "Unknown data type '%1'.");
ZENT_RESOURCESTRING(MivoSym_StringNotTerminated, "The string is not terminated.");
ZENT_RESOURCESTRING(MivoSym_BadEscape, "Unknown escape sequence in a string.");
ZENT_RESOURCESTRING(MivoSym_BadNumber, "'%1' is not a valid number.");
ZENT_RESOURCESTRING(MivoSym_BadBoolean, "'%1' is not True or False.");
ZENT_RESOURCESTRING(MivoSym_UnexpectedText, "Unexpected text '%1'.");
ZENT_RESOURCESTRING(MivoSym_NameExpected, "A name is expected.");
ZENT_RESOURCESTRING(MivoSym_WrongSection, "'%1' must stand inside the section %2.");
ZENT_RESOURCESTRING(MivoSym_OutsideSection, "'%1' stands outside of any section.");
ZENT_RESOURCESTRING(MivoSym_NotInVersion, "'%1' is not supported by format version %2.");
ZENT_RESOURCESTRING(MivoSym_GivenTwice, "'%1' is given twice for the same item.");
ZENT_RESOURCESTRING(MivoSym_EntryWithoutEnum, "A value-table entry needs an Enum= line above it.");
ZENT_RESOURCESTRING(MivoSym_NameUsed, "The name '%1' is already used (line %2).");
ZENT_RESOURCESTRING(MivoSym_SignalUndefined, "The signal '%1' is not defined in {SIGNALS}.");
ZENT_RESOURCESTRING(MivoSym_KeyAssigned, "Function key F%1 is already assigned (line %2).");
// The markers are, in order, what was checked, its value, the lowest and the highest allowed
// value.
ZENT_RESOURCESTRING(MivoSym_OutOfRange, "%1 %2 is out of range (%3..%4).");
ZENT_RESOURCESTRING(MivoSym_IdTooLarge, "The identifier %1 is too large for a %2 symbol (at most %3).");
ZENT_RESOURCESTRING(MivoSym_IdRangeFalls, "An identifier range must rise: %1 is below %2.");
ZENT_RESOURCESTRING(MivoSym_IdRangeNotReceive, "Identifier ranges are allowed in {RECEIVE} only.");
ZENT_RESOURCESTRING(MivoSym_BadDataLength, "The data length %1 is not valid for a %2 symbol.");
ZENT_RESOURCESTRING(MivoSym_MuxValueTooLarge, "The multiplexer value %1 does not fit into %2 bits.");
ZENT_RESOURCESTRING(MivoSym_EnumRangeFalls, "The value-table range %1...%2 must rise.");
ZENT_RESOURCESTRING(MivoSym_BitLengthRange, "The bit length %1 of '%2' is out of range (%3..%4).");
ZENT_RESOURCESTRING(MivoSym_TypeNeedsLength, "The data type %1 of '%2' needs a length of %3 bits.");
ZENT_RESOURCESTRING(MivoSym_LengthNotWholeBytes, "The length %1 of '%2' is not a whole number of bytes.");
ZENT_RESOURCESTRING(MivoSym_ByteBoundary, "'%1' must start on a byte boundary.");
ZENT_RESOURCESTRING(MivoSym_BitsBeyondData, "The bits of '%1' lie beyond the data (bits %2 to %3, at most %4).");
ZENT_RESOURCESTRING(MivoSym_TooManyVariables, "Too many variables in one multiplexer (at most %1).");
// Both markers can take free text. With QString::arg, fill them in one call: in a chain of calls,
// a file name that itself contains "%2" would have that part replaced by the reason.
ZENT_RESOURCESTRING(MivoSym_ReadFailed, "The file '%1' cannot be read: %2");
ZENT_RESOURCESTRING(MivoSym_WriteFailed, "The file '%1' cannot be written: %2");
ZENT_RESOURCESTRING(MivoSym_DecryptFailed, "The encrypted file cannot be decrypted (wrong pass phrase or damaged file).");
ZENT_RESOURCESTRING(MivoSym_FileTooLarge, "The file '%1' (%2 bytes) is larger than the %3 MiB a symbol file may have.");

// Points to the resource record instead of copying its text, because text() needs the record's
// name for the German lookup as well as its English text.
struct Entry {
  const TResStringRec *record;
  ErrorKind kind;
};

// One row per text, in the order of Msg.
const Entry kTexts[] = {
    {&MivoSym_FirstLine, ErrorKind::Syntax},
    {&MivoSym_VersionUnsupported, ErrorKind::Syntax},
    {&MivoSym_LineTooLong, ErrorKind::Syntax},
    {&MivoSym_EqualsExpected, ErrorKind::Syntax},
    {&MivoSym_UnknownKeyword, ErrorKind::Syntax},
    {&MivoSym_UnknownSection, ErrorKind::Syntax},
    {&MivoSym_UnknownOption, ErrorKind::Syntax},
    {&MivoSym_UnknownDataType, ErrorKind::Syntax},
    {&MivoSym_StringNotTerminated, ErrorKind::Syntax},
    {&MivoSym_BadEscape, ErrorKind::Syntax},
    {&MivoSym_BadNumber, ErrorKind::Syntax},
    {&MivoSym_BadBoolean, ErrorKind::Syntax},
    {&MivoSym_UnexpectedText, ErrorKind::Syntax},
    {&MivoSym_NameExpected, ErrorKind::Syntax},
    {&MivoSym_WrongSection, ErrorKind::Structure},
    {&MivoSym_OutsideSection, ErrorKind::Structure},
    {&MivoSym_NotInVersion, ErrorKind::Structure},
    {&MivoSym_GivenTwice, ErrorKind::Structure},
    {&MivoSym_EntryWithoutEnum, ErrorKind::Structure},
    {&MivoSym_NameUsed, ErrorKind::Name},
    {&MivoSym_SignalUndefined, ErrorKind::Name},
    {&MivoSym_KeyAssigned, ErrorKind::Name},
    {&MivoSym_OutOfRange, ErrorKind::Range},
    {&MivoSym_IdTooLarge, ErrorKind::Range},
    {&MivoSym_IdRangeFalls, ErrorKind::Range},
    {&MivoSym_IdRangeNotReceive, ErrorKind::Range},
    {&MivoSym_BadDataLength, ErrorKind::Range},
    {&MivoSym_MuxValueTooLarge, ErrorKind::Range},
    {&MivoSym_EnumRangeFalls, ErrorKind::Range},
    {&MivoSym_BitLengthRange, ErrorKind::BitLayout},
    {&MivoSym_TypeNeedsLength, ErrorKind::BitLayout},
    {&MivoSym_LengthNotWholeBytes, ErrorKind::BitLayout},
    {&MivoSym_ByteBoundary, ErrorKind::BitLayout},
    {&MivoSym_BitsBeyondData, ErrorKind::BitLayout},
    {&MivoSym_TooManyVariables, ErrorKind::BitLayout},
    {&MivoSym_ReadFailed, ErrorKind::File},
    {&MivoSym_WriteFailed, ErrorKind::File},
    {&MivoSym_DecryptFailed, ErrorKind::File},
    {&MivoSym_FileTooLarge, ErrorKind::File},
};
// Catches a row that was added or removed without its Msg value, but compares only the counts. Two
// swapped rows still compile and would give both messages the other's text and kind, so insert a
// new row at the same position as its Msg value.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<size_t>(Msg::Count));

// Walks the table rather than a list of its own, so a new row in kTexts is registered without a
// change here.
void addSymbolTextsStrings(TzentResourceStrings &s) {
  for (const Entry &e : kTexts) s.Add(*e.record);
}
// Being a namespace-scope object, it hands over the function through its constructor, with no
// explicit call from kindOf() or text().
const TzentResourceStringsRegistration symbolTextsRegistration(addSymbolTextsStrings);

// Returns null when the list has no German entry; text() then uses English. The pointer leads into
// the list held below, which is not changed after loading, so callers may keep it and must not
// delete it.
const TzentLanguage *german() {
  // The initializer runs once, on the first German request, and C++ makes other threads wait for
  // it. A failed load is therefore not tried again later in the process.
  static const TzentLanguages *languages = [] {
    // Since the list is never destroyed, texts can still be fetched while other static objects are
    // being torn down.
    auto *l = new TzentLanguages;  // kept to the end of the process, like the strings
    QFile resource(QStringLiteral(":/ZENTLOCALIZATION/MivoSym"));
    // If the resource cannot be opened, the list stays empty and no error is raised.
    if (resource.open(QIODevice::ReadOnly)) TzentLocalizerStorage::LoadFromData(resource.readAll(), *l);
    return l;
  }();
  // Searches by locale number, so the position of German within the resource does not matter.
  int i = languages->GetLanguageByLocale(1031);
  return i < 0 ? nullptr : &languages->Item(i);
}

}  // namespace

// The cast value is used directly as the row index, so m must be a real message: Msg::Count itself
// is already one past the last row.
ErrorKind kindOf(Msg m) { return kTexts[static_cast<int>(m)].kind; }

// Takes the language per call and stores nothing, so two objects with different languages can ask
// in turn. The precondition on m is the same as for kindOf().
QString text(Msg m, int language) {
  const TResStringRec &r = *kTexts[static_cast<int>(m)].record;
  QString value;
  if (language == kGerman) {
    const TzentLanguage *de = german();
    // The key is the record's name, not its English wording, so renaming a resource string cuts it
    // off from its translation, and the English text appears instead.
    if (de && de->FindTranslation(QString::fromUtf8(r.Name), value)) return value;
  }
  // Reached for every language other than kGerman, and for German without a list entry or a
  // translation.
  return QString::fromUtf8(r.Text);
}

}  // namespace mivosym
