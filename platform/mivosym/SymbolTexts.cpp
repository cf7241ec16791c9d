/*
 * Turns a message number into an error category and an English or German text. Both lookups use
 * the enum's numeric value directly as the row index of one static table, so the row order is part
 * of the contract: row n must describe the Msg whose value is n. The texts are templates. Markers
 * such as %1 are returned unfilled, and the values have to be put in afterwards, for instance with
 * QString::arg.
 */
#include "platform/mivosym/SymbolTexts.h"

namespace mivosym {
namespace {

struct Entry {
  // Neither lookup reads this field; it shows which message a row belongs to. A row in the wrong
  // place is therefore still returned for the index it stands at.
  Msg msg;
  ErrorKind kind;
  // The markers follow the rules of QString::arg, which reads up to two digits after the percent
  // sign. A digit must not directly follow a marker: "%12" means marker 12, not marker 1 and then
  // a 2.
  const char *english;
  // Must use the same marker numbers as the English text, with the same meaning, because one list
  // of values has to serve both languages. In TypeNeedsLength, %3 is the number of bits in either
  // text. The order within the sentence may differ, since the number and not the position selects
  // the value.
  const char *german;
};

// One row per text, in the order of Msg; the German texts are UTF-8.
const Entry kTexts[] = {
    {Msg::FirstLine, ErrorKind::Syntax, "The first line must be FormatVersion=3.1, 5.0 or 6.0.",
     "Die erste Zeile muss FormatVersion=3.1, 5.0 oder 6.0 lauten."},
    {Msg::VersionUnsupported, ErrorKind::Syntax, "Format version %1 is not supported (3.1, 5.0 or 6.0).",
     "Die Formatversion %1 wird nicht unterstützt (3.1, 5.0 oder 6.0)."},
    {Msg::LineTooLong, ErrorKind::Syntax, "Line is too long (%1 bytes, at most %2).",
     "Die Zeile ist zu lang (%1 Bytes, höchstens %2)."},
    {Msg::EqualsExpected, ErrorKind::Syntax, "'=' expected after '%1'.", "'=' wird nach '%1' erwartet."},
    {Msg::UnknownKeyword, ErrorKind::Syntax, "Unknown keyword '%1'.", "Unbekanntes Schlüsselwort '%1'."},
    {Msg::UnknownSection, ErrorKind::Syntax, "Unknown section '%1'.", "Unbekannter Abschnitt '%1'."},
    {Msg::UnknownOption, ErrorKind::Syntax, "Unknown option '%1'.", "Unbekannte Option '%1'."},
    {Msg::UnknownDataType, ErrorKind::Syntax, "Unknown data type '%1'.", "Unbekannter Datentyp '%1'."},
    {Msg::StringNotTerminated, ErrorKind::Syntax, "The string is not terminated.",
     "Die Zeichenkette ist nicht abgeschlossen."},
    {Msg::BadEscape, ErrorKind::Syntax, "Unknown escape sequence in a string.",
     "Unbekannte Escape-Sequenz in einer Zeichenkette."},
    {Msg::BadNumber, ErrorKind::Syntax, "'%1' is not a valid number.", "'%1' ist keine gültige Zahl."},
    {Msg::BadBoolean, ErrorKind::Syntax, "'%1' is not True or False.", "'%1' ist weder True noch False."},
    {Msg::UnexpectedText, ErrorKind::Syntax, "Unexpected text '%1'.", "Unerwarteter Text '%1'."},
    {Msg::NameExpected, ErrorKind::Syntax, "A name is expected.", "Ein Name wird erwartet."},
    {Msg::WrongSection, ErrorKind::Structure, "'%1' must stand inside the section %2.",
     "'%1' muss im Abschnitt %2 stehen."},
    {Msg::OutsideSection, ErrorKind::Structure, "'%1' stands outside of any section.",
     "'%1' steht außerhalb jedes Abschnitts."},
    {Msg::NotInVersion, ErrorKind::Structure, "'%1' is not supported by format version %2.",
     "'%1' wird von der Formatversion %2 nicht unterstützt."},
    {Msg::GivenTwice, ErrorKind::Structure, "'%1' is given twice for the same item.",
     "'%1' ist für dasselbe Element doppelt angegeben."},
    {Msg::EntryWithoutEnum, ErrorKind::Structure, "A value-table entry needs an Enum= line above it.",
     "Ein Werttabelleneintrag braucht eine Enum=-Zeile darüber."},
    {Msg::NameUsed, ErrorKind::Name, "The name '%1' is already used (line %2).",
     "Der Name '%1' wird bereits verwendet (Zeile %2)."},
    {Msg::SignalUndefined, ErrorKind::Name, "The signal '%1' is not defined in {SIGNALS}.",
     "Das Signal '%1' ist in {SIGNALS} nicht definiert."},
    {Msg::KeyAssigned, ErrorKind::Name, "Function key F%1 is already assigned (line %2).",
     "Die Funktionstaste F%1 ist bereits belegt (Zeile %2)."},
    {Msg::OutOfRange, ErrorKind::Range, "%1 %2 is out of range (%3..%4).",
     "%1 %2 liegt außerhalb des Bereichs (%3..%4)."},
    {Msg::IdTooLarge, ErrorKind::Range, "The identifier %1 is too large for a %2 symbol (at most %3).",
     "Der Identifier %1 ist für ein %2-Symbol zu groß (höchstens %3)."},
    {Msg::IdRangeFalls, ErrorKind::Range, "An identifier range must rise: %1 is below %2.",
     "Ein Identifier-Bereich muss steigen: %1 liegt unter %2."},
    {Msg::IdRangeNotReceive, ErrorKind::Range, "Identifier ranges are allowed in {RECEIVE} only.",
     "Identifier-Bereiche sind nur in {RECEIVE} erlaubt."},
    {Msg::BadDataLength, ErrorKind::Range, "The data length %1 is not valid for a %2 symbol.",
     "Die Datenlänge %1 ist für ein %2-Symbol nicht gültig."},
    {Msg::MuxValueTooLarge, ErrorKind::Range, "The multiplexer value %1 does not fit into %2 bits.",
     "Der Multiplexerwert %1 passt nicht in %2 Bits."},
    {Msg::EnumRangeFalls, ErrorKind::Range, "The value-table range %1...%2 must rise.",
     "Der Werttabellenbereich %1...%2 muss steigen."},
    {Msg::BitLengthRange, ErrorKind::BitLayout, "The bit length %1 of '%2' is out of range (%3..%4).",
     "Die Bitlänge %1 von '%2' liegt außerhalb des Bereichs (%3..%4)."},
    {Msg::TypeNeedsLength, ErrorKind::BitLayout, "The data type %1 of '%2' needs a length of %3 bits.",
     "Der Datentyp %1 von '%2' braucht eine Länge von %3 Bits."},
    {Msg::LengthNotWholeBytes, ErrorKind::BitLayout, "The length %1 of '%2' is not a whole number of bytes.",
     "Die Länge %1 von '%2' ist keine ganze Zahl von Bytes."},
    {Msg::ByteBoundary, ErrorKind::BitLayout, "'%1' must start on a byte boundary.",
     "'%1' muss an einer Bytegrenze beginnen."},
    {Msg::BitsBeyondData, ErrorKind::BitLayout, "The bits of '%1' lie beyond the data (bits %2 to %3, at most %4).",
     "Die Bits von '%1' liegen außerhalb der Daten (Bits %2 bis %3, höchstens %4)."},
    {Msg::TooManyVariables, ErrorKind::BitLayout, "Too many variables in one multiplexer (at most %1).",
     "Zu viele Variablen in einem Multiplexer (höchstens %1)."},
    {Msg::ReadFailed, ErrorKind::File, "The file '%1' cannot be read: %2",
     "Die Datei '%1' kann nicht gelesen werden: %2"},
    {Msg::WriteFailed, ErrorKind::File, "The file '%1' cannot be written: %2",
     "Die Datei '%1' kann nicht geschrieben werden: %2"},
    {Msg::DecryptFailed, ErrorKind::File,
     "The encrypted file cannot be decrypted (wrong pass phrase or damaged file).",
     "Die verschlüsselte Datei kann nicht entschlüsselt werden (falsches Kennwort oder beschädigte Datei)."},
};
// The array takes its length from its rows, so a Msg added without a row, or a row without a Msg,
// stops the build. Had the array been declared with Msg::Count elements, missing rows would be
// filled with null texts and this check could not notice. It compares the counts only; the order
// has to be kept by hand.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<size_t>(Msg::Count));

}  // namespace

// The index is not checked, so m must be a real message and not Msg::Count, which lies one past
// the last row. For Msg::NameUsed the result is ErrorKind::Name.
ErrorKind kindOf(Msg m) { return kTexts[static_cast<int>(m)].kind; }

QString text(Msg m, int language) {
  const Entry &e = kTexts[static_cast<int>(m)];
  // Every language value other than kGerman gets the English text. The UTF-8 conversion matters
  // for the German one: the letter ü is stored as two bytes, and a Latin-1 conversion would turn
  // it into two wrong characters.
  return QString::fromUtf8(language == kGerman ? e.german : e.english);
}

}  // namespace mivosym
