// Decoding and encoding of single variables: the edge cases of the bit
// numbering, texts by type and output format, clamping and rounding, and
// text input with its errors.
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/Variable.h"
#include "veltrix/symbols/Variables.h"

#include "veltrix/app/Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The buffer is exactly as long as the list of bytes, so a short list makes the short data that
// some tests need.
std::unique_ptr<TDataBuff> msg(std::initializer_list<uint8_t> bytes)
{
    auto b = TDataBuff::Create(uint16_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), b->GetDataPointer());
    b->ParentIsMsg = true;
    return b;
}

// Only the place, the type and the byte order are set here. Limits, factor, offset, unit and
// formats keep the defaults of the description, and a test changes those it is about.
TVariableDesc var(int start, int count, VtDataType type = vtDataTypeUnsigned, bool motorola = false)
{
    TVariableDesc d;
    d.name = QStringLiteral("Speed");
    d.bitStart = start;
    d.bitCount = count;
    d.type = type;
    d.motorola = motorola;
    return d;
}

QString text(const TVariable &v, const TDataBuff &data, bool unit = true)
{
    return v.GetStringValueFromData(data, TFormatSettings(), unit);
}

// A failed read is recorded as a test failure, but the calling test goes on.
uint64_t rawOf(const TVariable &v, const TDataBuff &data)
{
    uint64_t u = 0;
    EXPECT_TRUE(v.GetUnsigned(data, u));
    return u;
}

std::vector<uint8_t> bytesOf(const TDataBuff &b)
{
    return std::vector<uint8_t>(b.GetDataPointer(), b.GetDataPointer() + b.Size());
}

class Variables : public testing::Test
{
protected:
    // Set before each test, so that no test depends on a language that an earlier one left behind.
    void SetUp() override { SymbolsTexts::ApplyLanguage(9); }
};

} // namespace

TEST_F(Variables, BitNumberingOfBothOrders)
{
    auto d = msg({0xAB, 0xCD, 0, 0, 0, 0, 0, 0});
    // Intel order counts from the lowest bit of byte 0. Bits 4 to 11 are the A of 0xAB as the low
    // half and the D of 0xCD as the high half, which gives 0xDA.
    EXPECT_EQ(rawOf(TVariable(nullptr, nullptr, var(4, 8)), *d), 0xDAu);
    // Motorola order counts from the top bit of byte 0. Skipping four bits of AB CD leaves B and
    // C, in reading order.
    EXPECT_EQ(rawOf(TVariable(nullptr, nullptr, var(4, 8, vtDataTypeUnsigned, true)), *d), 0xBCu);

    auto m = msg({0x12, 0x34, 0, 0, 0, 0, 0, 0});
    TVariable aligned(nullptr, nullptr, var(0, 16, vtDataTypeUnsigned, true));
    // A 16-bit value that starts on a byte boundary takes the fast path. The same value one bit
    // later has to go the general way, and both must read the bits correctly.
    EXPECT_TRUE(aligned.UsesFastPath());
    EXPECT_EQ(aligned.GetValueFromData(*m), double(0x1234));
    TVariable shifted(nullptr, nullptr, var(1, 16, vtDataTypeUnsigned, true));
    EXPECT_FALSE(shifted.UsesFastPath());
    EXPECT_EQ(rawOf(shifted, *m), 0x2468u); // 0x1234 << 1 with the next byte's top bit (0)
}

TEST_F(Variables, SignedAndUnsignedValues)
{
    auto d = msg({0xFF, 0x0F, 0, 0, 0, 0, 0, 0});
    TVariableDesc s = var(0, 12, vtDataTypeSigned);
    s.factor = 0.5;
    s.offset = 10;
    // All 12 bits are set: signed that is -1, so the result is 9.5. Unsigned, the same bits are
    // 4095 and give 2057.5.
    EXPECT_EQ(TVariable(nullptr, nullptr, s).GetValueFromData(*d), -0.5 + 10);
    s.type = vtDataTypeUnsigned;
    EXPECT_EQ(TVariable(nullptr, nullptr, s).GetValueFromData(*d), 4095 * 0.5 + 10);

    auto top = msg({0, 0, 0, 0, 0, 0, 0, 0x80});
    // Only the top bit is set, which is 2^63. A detour through a signed 64-bit number would make
    // this value negative.
    EXPECT_EQ(TVariable(nullptr, nullptr, var(0, 64)).GetValueFromData(*top), 9223372036854775808.0);
}

TEST_F(Variables, HexadecimalTextsOfFastAndGeneralProcedures)
{
    auto d = msg({0xFE, 0xFF, 0, 0, 0, 0, 0, 0});
    TVariableDesc s = var(0, 16, vtDataTypeSigned);
    s.outputFormat = vtOutputHex;
    TVariable fast(nullptr, nullptr, s);
    EXPECT_TRUE(fast.UsesFastPath());
    // The fast path prints the raw bits in the width of the variable, so the signed -2 stays at
    // four digits.
    EXPECT_EQ(text(fast, *d), QStringLiteral("FFFEh"));
    s.factor = 2;
    TVariable general(nullptr, nullptr, s);
    EXPECT_FALSE(general.UsesFastPath());
    // With a factor the scaled number is printed: -2 * 2 = -4, written as a 64-bit two's
    // complement with all its 16 digits.
    EXPECT_EQ(text(general, *d), QStringLiteral("FFFFFFFFFFFFFFFCh"));
    s.factor = 1;
    s.outputFormat = vtOutputBin;
    s.bitCount = 5;
    // The low five bits of 0xFE are 11110, and no more than these five digits are shown.
    EXPECT_EQ(text(TVariable(nullptr, nullptr, s), *d), QStringLiteral("11110b"));
}

TEST_F(Variables, TextsByType)
{
    // Each description below picks its own part of these eight bytes: a printable character, a
    // control code, two letters, and four bytes of a float in Intel order.
    auto d = msg({'A', 0x07, 'h', 'i', 0, 0, 0x40, 0x41});
    struct TCase {
        TVariableDesc desc;
        const char *expected;
    };
    TVariableDesc ch = var(0, 8, vtDataTypeChar);
    // Code 7 has no printable form, so it is shown as # and its number, or as hexadecimal if the
    // output format asks for it.
    TVariableDesc code = var(8, 8, vtDataTypeChar);
    TVariableDesc codeHex = code;
    codeHex.outputFormat = vtOutputHex;
    // In Motorola order the text reads in the order of the bytes. Intel order takes the last byte
    // first, so the same two bytes give "ih".
    TVariableDesc str = var(16, 16, vtDataTypeString, true);
    TVariableDesc strIntel = var(16, 16, vtDataTypeString);
    // Raw bytes are shown in data order as plain hexadecimal digits, without the h that numbers
    // get.
    TVariableDesc raw = var(0, 32, vtDataTypeRaw);
    TVariableDesc f = var(32, 32, vtDataTypeFloat); // 0x41400000 = 12.0
    f.unit = QStringLiteral("km/h");
    // The byte 'A' is 65, and 65 * 0.25 = 16.25. Three decimal places make it "16.250", whereas
    // the float above, which sets none, shows two.
    TVariableDesc scaled = var(0, 8);
    scaled.factor = 0.25;
    scaled.decimalPlaces = 3;
    const TCase cases[] = {
        {ch, "'A'"},          {code, "#7"},         {codeHex, "07h"}, {str, "\"hi\""}, {strIntel, "\"ih\""},
        {raw, "41076869"},   {f, "12.00 km/h"},    {scaled, "16.250"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(text(TVariable(nullptr, nullptr, c.desc), *d), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(Variables, ShortDataShowsAQuestionMarkAndTheOffset)
{
    // The variable needs bytes 2 and 3, but the data ends after byte 2. The text says so with a
    // question mark, while the number falls back to a raw value of 0 and yields just the offset.
    auto d = msg({1, 2, 3});
    TVariableDesc s = var(16, 16);
    s.offset = 7;
    TVariable v(nullptr, nullptr, s);
    EXPECT_EQ(text(v, *d), QStringLiteral("?"));
    EXPECT_EQ(v.GetValueFromData(*d), 7.0);
}

TEST_F(Variables, DoubleToDataClampsAndRoundsHalvesToEven)
{
    struct TCase {
        double value;
        uint64_t raw;
    };
    TVariableDesc s = var(0, 8);
    s.min = 0;
    s.max = 100;
    TVariable v(nullptr, nullptr, s);
    // 250 is held to the upper limit 100 and -5 to the lower limit 0. NaN cannot be ordered
    // against the limits and must end as 0. 2.5 and 3.5 both go to their even neighbour, 2 and 4.
    const TCase cases[] = {{250, 100}, {std::numeric_limits<double>::quiet_NaN(), 0}, {2.5, 2}, {3.5, 4}, {-5, 0}};
    for (const TCase &c : cases) {
        // The byte starts as 0x55, so an expected 0 proves that a value was really written.
        auto d = msg({0x55, 0, 0, 0, 0, 0, 0, 0});
        v.DoubleToData(c.value, *d);
        EXPECT_EQ(rawOf(v, *d), c.raw) << c.value;
    }
    // A factor of 0 has no inverse, so no raw value can be worked out for 50. The raw value 0 is
    // written instead of the result of a division by zero.
    s.factor = 0;
    TVariable zero(nullptr, nullptr, s);
    auto d = msg({0x55, 0, 0, 0, 0, 0, 0, 0});
    zero.DoubleToData(50, *d);
    EXPECT_EQ(d->GetData8(0), 0);
    // Limits nobody gave (0..0) do not clamp every value to 0.
    TVariable open(nullptr, nullptr, var(0, 8));
    open.DoubleToData(42, *d);
    EXPECT_EQ(d->GetData8(0), 42);
}

TEST_F(Variables, TextInputAndItsErrors)
{
    TVariableDesc s = var(8, 8);
    s.min = 0;
    s.max = 10;
    TVariable v(nullptr, nullptr, s);
    struct TCase {
        const char *input;
        bool ok;
        const TResStringRec *error;
    };
    // The third field is the error that must be reported. "\"x" opens a quote and never closes it.
    // The empty input fails too, but silently: it has no error text.
    const TCase cases[] = {
        {"7", true, nullptr},
        {"12", false, &Symbols_ValueNotWithinRange},
        {"abc", false, &Symbols_InvalidValue},
        {"\"x", false, &Symbols_InvalidStringValue},
        {"", false, nullptr},
    };
    for (const TCase &c : cases) {
        auto d = msg({1, 2, 3, 4, 5, 6, 7, 8});
        // Kept to show that an input which fails leaves all eight bytes as they were, not only
        // those of the variable.
        const auto before = bytesOf(*d);
        TParseErrorInfo err;
        EXPECT_EQ(v.StringToData(QString::fromUtf8(c.input), *d, err, TFormatSettings(), false), c.ok) << c.input;
        if (!c.ok) {
            EXPECT_EQ(bytesOf(*d), before) << c.input;
            // The cases with a message share one error type. Without a message the type stays 0,
            // as in a fresh TParseErrorInfo.
            EXPECT_EQ(err.type, c.error ? 41 : 0) << c.input;
            if (c.error) {
                EXPECT_EQ(err.text, ZentGetResourceString(*c.error));
            }
        } else {
            // The variable starts at bit 8, so its eight bits are byte 1.
            EXPECT_EQ(d->GetData8(1), 7);
        }
    }
}

TEST_F(Variables, QuotedTextsWriteOnlyTheVariablesBits)
{
    TVariable str(nullptr, nullptr, var(0, 64, vtDataTypeString));
    auto d = msg({9, 9, 9, 9, 9, 9, 9, 9});
    TParseErrorInfo err;
    // 64 bits hold eight characters and the text has nine. With the last argument false this is an
    // error that names the variable and the limit. With true the text is cut after the H.
    EXPECT_FALSE(str.StringToData(QStringLiteral("\"ABCDEFGHI\""), *d, err, TFormatSettings(), false));
    EXPECT_EQ(err.text, ZentFormat(Symbols_StringValueTooLongFmt, {QStringLiteral("Speed"), 8}));
    ASSERT_TRUE(str.StringToData(QStringLiteral("\"ABCDEFGHI\""), *d, err, TFormatSettings(), true));
    // In Intel order the first character goes into the highest byte, so the text stands backwards
    // in the data.
    EXPECT_EQ(bytesOf(*d), (std::vector<uint8_t>{'H', 'G', 'F', 'E', 'D', 'C', 'B', 'A'}));
    ASSERT_TRUE(str.StringToData(QStringLiteral("\"AB\""), *d, err, TFormatSettings(), false));
    // A shorter text also starts at the highest byte. The bytes it does not reach are set to 0, so
    // nothing of the longer text before it is left.
    EXPECT_EQ(bytesOf(*d), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 'B', 'A'}));

    // A 12-bit field at bit 4 takes the character in its own bits only.
    TVariable odd(nullptr, nullptr, var(4, 12));
    auto o = msg({0x0F, 0xF0, 0xAA, 0, 0, 0, 0, 0});
    ASSERT_TRUE(odd.StringToData(QStringLiteral("\"A\""), *o, err, TFormatSettings(), false));
    EXPECT_EQ(o->GetData8(0) & 0x0F, 0x0F);
    // The field is the upper half of byte 0 and all of byte 1. 'A' is 0x41, written as 0x041, so
    // the bytes become 1F 04: the F in the upper half of byte 1 is cleared, the F in the lower
    // half of byte 0 stays.
    EXPECT_EQ(rawOf(odd, *o), 0x41u);
    EXPECT_EQ(o->GetData8(2), 0xAA);

    // Fewer than 8 bits hold no character.
    TVariable small(nullptr, nullptr, var(0, 4));
    auto s = msg({0xF5, 0, 0, 0, 0, 0, 0, 0});
    // Start with an empty error, so that a text left by an earlier call cannot pass for the result
    // of this one.
    err = TParseErrorInfo();
    EXPECT_FALSE(small.StringToData(QStringLiteral("\"A\""), *s, err, TFormatSettings(), false));
    EXPECT_EQ(err.text, ZentGetResourceString(Symbols_InvalidValue));
    EXPECT_EQ(s->GetData8(0), 0xF5);
    // The empty text fits every string, one of no bytes too, and changes nothing.
    for (const int bits : {0, 4, 64}) {
        TVariable empty(nullptr, nullptr, var(0, bits, bits == 4 ? vtDataTypeUnsigned : vtDataTypeString));
        // None of these bytes is 0, so clearing even one of them would show.
        auto e = msg({0xF5, 1, 2, 3, 4, 5, 6, 7});
        err = TParseErrorInfo();
        EXPECT_TRUE(empty.StringToData(QStringLiteral("\"\""), *e, err, TFormatSettings(), false)) << bits;
        EXPECT_TRUE(err.text.isEmpty()) << bits;
        EXPECT_EQ(bytesOf(*e), (std::vector<uint8_t>{0xF5, 1, 2, 3, 4, 5, 6, 7})) << bits;
    }
}

TEST_F(Variables, RawTextWritesOnlyTheVariablesBytes)
{
    TVariable raw(nullptr, nullptr, var(16, 16, vtDataTypeRaw));
    auto d = msg({1, 2, 3, 4, 5, 6, 7, 8});
    TParseErrorInfo err;
    // Two digits make one byte, and the bytes are written in the order they are typed: A1 goes to
    // byte 2 and B2 to byte 3.
    ASSERT_TRUE(raw.StringToData(QStringLiteral("A1B2"), *d, err, TFormatSettings(), false));
    EXPECT_EQ(bytesOf(*d), (std::vector<uint8_t>{1, 2, 0xA1, 0xB2, 5, 6, 7, 8}));
    // Three bytes do not fit into 16 bits, and ZZ is not hexadecimal. Neither may write a part of
    // the text, so the result of the good input above is still there.
    EXPECT_FALSE(raw.StringToData(QStringLiteral("A1B2C3"), *d, err, TFormatSettings(), false));
    EXPECT_FALSE(raw.StringToData(QStringLiteral("ZZ"), *d, err, TFormatSettings(), false));
    EXPECT_EQ(bytesOf(*d), (std::vector<uint8_t>{1, 2, 0xA1, 0xB2, 5, 6, 7, 8}));
}

TEST_F(Variables, ValueTablesNameValuesAndAreTyped)
{
    // The descriptions give their table only by name, so the manager and its OnOff table have to
    // exist before the variables are used.
    TSymbolsManager::Initialize();
    TEnum *onOff = TSymbolsManager::Instance()->Enums().AddEnum(QStringLiteral("OnOff"));
    onOff->AddValue(0, 0, QStringLiteral("Off"));
    onOff->AddValue(1, 1, QStringLiteral("On"));
    onOff->AddValue(200, 200, QStringLiteral("Far"));
    TVariableDesc bit = var(3, 1, vtDataTypeBit);
    // The name differs in case from the table's and must still find it.
    bit.enumName = QStringLiteral("onoff");
    bit.unit = QStringLiteral("V");
    TVariable b(nullptr, nullptr, bit);
    // 0x08 is bit 3, so the value is 1. A value shown by its name gets no unit: the text is "On",
    // not "On V".
    EXPECT_EQ(text(b, *msg({0x08})), QStringLiteral("On"));

    TVariableDesc u = var(0, 8);
    u.enumName = QStringLiteral("OnOff");
    u.min = 0;
    u.max = 10;
    TVariable v(nullptr, nullptr, u);
    auto d = msg({0, 0, 0, 0, 0, 0, 0, 0});
    TParseErrorInfo err;
    ASSERT_TRUE(v.StringToData(QStringLiteral("far"), *d, err, TFormatSettings(), false)); // outside 0..10
    // A name from the table is taken with its own ordinal and not held to the limits: 200 is
    // written although the maximum is 10.
    EXPECT_EQ(d->GetData8(0), 200);
    EXPECT_EQ(text(v, *d), QStringLiteral("Far"));
    TSymbolsManager::Cleanup();
}

TEST_F(Variables, TextAssemblyByDisplayMode)
{
    TVariables list;
    TVariableDesc a = var(0, 8);
    a.name = QStringLiteral("A");
    TVariableDesc abcde = var(8, 8);
    abcde.name = QStringLiteral("ABCDE");
    TVariableDesc off = var(16, 8);
    off.name = QStringLiteral("ABCDEFGH");
    off.displayMode = vtDisplayOff;
    for (const TVariableDesc *d : {&a, &abcde, &off}) {
        auto v = std::make_unique<TVariable>(nullptr, nullptr, *d);
        ASSERT_TRUE(list.Add(v));
    }
    // Names are padded to the longest one that is displayed, the five letters of ABCDE. The eight
    // letters of the variable that is switched off do not widen the others.
    list.CreateAlignedNames();
    EXPECT_EQ(list.Item(0)->AlignedName(), QStringLiteral("A    ="));
    EXPECT_EQ(list.Item(1)->AlignedName(), QStringLiteral("ABCDE="));
    EXPECT_EQ(list.Item(2)->AlignedName(), QStringLiteral("ABCDEFGH="));
    auto d = msg({5, 6, 7, 0, 0, 0, 0, 0});
    EXPECT_EQ(list.Item(0)->GetValueText(*d, TFormatSettings(), true, false), QStringLiteral("A    =5"));
    EXPECT_EQ(list.Item(1)->GetValueText(*d, TFormatSettings(), false, false), QStringLiteral("ABCDE=6"));
    // A variable that is switched off gives no text at all, not even its name.
    EXPECT_EQ(list.Item(2)->GetValueText(*d, TFormatSettings(), true, false), QString());
    // The last variable covers bits 16 to 23, so three bytes are used. It counts although it is
    // not displayed.
    EXPECT_EQ(list.UsedDataBytes(), 3);
}

TEST_F(Variables, J1939SpecialParametersAreReordered)
{
    // The 19-, 12- and 11-bit layouts turn the written value into the raw
    // value of the table and read it back.
    struct TCase {
        int spn, bits;
        uint64_t value, raw;
    };
    // In each layout the low bits of the value move to the top. With 11 bits, 0x5A5 is 0xB4 above
    // the three bits 101, which gives 0x5B4. With 12 bits the last digit of 0xABC goes to the
    // front. With 19 bits, 0x12345 is 0x2468 above 101; the two bytes are also swapped, which
    // gives 0x56824.
    const TCase cases[] = {{3036, 19, 0x12345, 0x56824}, {1640, 11, 0x5A5, 0x5B4}, {1596, 12, 0xABC, 0xCAB}};
    for (const TCase &c : cases) {
        TVariableDesc d = var(0, c.bits, vtDataTypeUnsigned, true);
        d.spn = c.spn;
        TVariable v(nullptr, nullptr, d);
        // The same bits without a parameter number are read as they stand. This shows what was
        // written, while reading through v would only show that both directions agree.
        TVariableDesc plainDesc = d;
        plainDesc.spn = 0;
        TVariable plain(nullptr, nullptr, plainDesc);
        auto data = msg({0, 0, 0, 0, 0, 0, 0, 0});
        v.DoubleToData(double(c.value), *data);
        EXPECT_EQ(rawOf(plain, *data), c.raw) << c.spn;
        EXPECT_EQ(rawOf(v, *data), c.value) << c.spn;
    }
}
