#pragma once
// Localized texts of the symbols library (error items). English and German, chosen by the
// language the caller set (7 German, 9 English); placeholders are %1, %2, ...

#include <QString>

namespace mivosym {

enum class Msg : int {
  FirstLine, VersionUnsupported, LineTooLong, EqualsExpected, UnknownKeyword, UnknownSection,
  UnknownOption, UnknownDataType, StringNotTerminated, BadEscape, BadNumber, BadBoolean,
  UnexpectedText, NameExpected,
  WrongSection, OutsideSection, NotInVersion, GivenTwice, EntryWithoutEnum,
  NameUsed, SignalUndefined, KeyAssigned,
  OutOfRange, IdTooLarge, IdRangeFalls, IdRangeNotReceive, BadDataLength, MuxValueTooLarge,
  EnumRangeFalls,
  BitLengthRange, TypeNeedsLength, LengthNotWholeBytes, ByteBoundary, BitsBeyondData, TooManyVariables,
  ReadFailed, WriteFailed, DecryptFailed, FileTooLarge,
  Count
};

enum class ErrorKind : int { None = 0, Syntax = 1, Structure = 2, Name = 3, Range = 4, BitLayout = 5, File = 6 };

enum Language : int { kGerman = 7, kEnglish = 9 };

ErrorKind kindOf(Msg m);
QString text(Msg m, int language);

}  // namespace mivosym
