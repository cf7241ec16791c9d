// The value reader of a command line: tokens, numbers, masked numbers, texts,
// data bytes in both byte orders and whole messages, with their errors.
#include "veltrix/stdmacros/MacroParameter.h"

#include <gtest/gtest.h>

using namespace StdMacro;

namespace {

// The result of ParseLine and its error are left aside, so a line with a fault, such as one with
// an open quote, still shows which tokens it gave. The names are copied into strings, so the list
// does not depend on the parser.
QStringList tokens(const QString &line, bool options = true, bool *motorola = nullptr)
{
    TParameter p(line);
    TMacroErrorInfo err;
    p.ParseLine(0, options, err);
    QStringList out;
    for (int i = 0; i < p.ValueCount(); ++i)
        out << p.Value(i).name.toString();
    if (motorola)
        *motorola = p.IsMotorola();
    return out;
}

} // namespace

TEST(Parameter, TokensSeparatorsCommentsAndOptions)
{
    struct Case {
        QString line;
        QStringList values;
        bool motorola;
    };
    // A semicolon within quotes does not begin a comment, and a quoted token keeps its quotes. "="
    // and parentheses separate like blanks. With options on, "-q" is dropped without setting the
    // byte order, while "-5" and "--x" stay values.
    const Case cases[] = {
        {"send 1 123h 2 11h 22h ; comment", {"send", "1", "123h", "2", "11h", "22h"}, false},
        {"print \"a;b\" next", {"print", "\"a;b\""}, false},
        {"bus=3", {"bus", "3"}, false},
        {"(1)", {"1"}, false},
        {"send -m 1", {"send", "1"}, true},
        {"send -M 1", {"send", "1"}, true},
        {"send -motorola 1", {"send", "1"}, true},
        {"send -5 --x -q", {"send", "-5", "--x"}, false},
        {"wait 10// comment", {"wait", "10"}, false},
        {"wait 10\r\nwait 20", {"wait", "10"}, false},
        {"wait 10\nwait 20", {"wait", "10"}, false},
        {"wait 10\rwait 20", {"wait", "10"}, false},
        {"print \"open", {"print", "\"open"}, false},
    };
    for (const Case &c : cases) {
        bool m = false;
        EXPECT_EQ(tokens(c.line, true, &m), c.values) << c.line.toStdString();
        EXPECT_EQ(m, c.motorola) << c.line.toStdString();
    }
    // Starts as true so that the check below proves the flag was written and not just left alone.
    bool m = true;
    EXPECT_EQ(tokens("send -m 1", false, &m), (QStringList{"send", "-m", "1"}));
    EXPECT_FALSE(m);
}

TEST(Parameter, TokenLengthLimitAndLineAdvance)
{
    // 255 characters are the longest token accepted and 256 the first refused. The error marks the
    // whole token: it begins at index 6, after "print ", and is 256 long.
    const QString ok = "print " + QString(255, u'x');
    const QString tooLong = "print " + QString(256, u'x');
    TMacroErrorInfo err;
    TParameter a(ok);
    EXPECT_TRUE(a.ParseLine(0, true, err));
    EXPECT_EQ(err.nType, 0);
    TParameter b(tooLong);
    b.ParseLine(0, true, err);
    EXPECT_EQ(err.nType, 211);
    EXPECT_EQ(err.dwIndex, 6u);
    EXPECT_EQ(err.dwLength, 256u);

    // Every line end form advances exactly past itself.
    const QString text = "a\r\nb\nc\rd";
    TParameter p(text);
    // The index runs 0, 3, 5, 7 and then 8: CR LF counts as one line end of two characters, a lone
    // LF or CR as one. The last line has no line end, so the index stops at the size of the text.
    uint32_t i = 0;
    p.GotoNextLine(i);
    EXPECT_EQ(text[qsizetype(i)], u'b');
    p.GotoNextLine(i);
    EXPECT_EQ(text[qsizetype(i)], u'c');
    p.GotoNextLine(i);
    EXPECT_EQ(text[qsizetype(i)], u'd');
    p.GotoNextLine(i);
    EXPECT_EQ(i, uint32_t(text.size()));
}

TEST(Parameter, NumberSyntax)
{
    struct Case {
        const char16_t *text;
        // An empty optional means the text is no number, which keeps a failure apart from the
        // value 0.
        std::optional<uint32_t> value;
    };
    // The base comes from a prefix or suffix and is never guessed from the digits: "1F" fails
    // where "$1F" gives 31. In "Bh" the final h decides, so B is a hex digit and gives 11, while
    // "12b" fails because 2 is no binary digit. 4294967296 is one more than 32 bits can hold.
    const Case cases[] = {
        {u"12", 12u}, {u"12h", 18u}, {u"$12", 18u}, {u"#12", 12u}, {u"101b", 5u}, {u"'A'", 65u},
        {u"1F", std::nullopt}, {u"$1F", 31u}, {u"0123h", 0x123u}, {u"", std::nullopt}, {u"x12", std::nullopt},
        {u"12b", std::nullopt}, {u"$FFFFFFFF", 0xFFFFFFFFu}, {u"4294967296", std::nullopt}, {u"Bh", 11u},
        {u"-5", std::nullopt}, {u"'AB'", std::nullopt}, {u"#", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TParameter::ParseNumber(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(Parameter, MaskedNumberSyntax)
{
    struct Case {
        const char16_t *text;
        // A set mask bit belongs to a digit that was given or left out in front, a clear bit to a
        // wildcard.
        uint32_t value, mask;
    };
    // A "*" clears as many bits as one digit of its base has. "1*0b" has its wildcard at bit 1, so
    // the value is 4 and the mask FFFFFFFD; "1*h" clears four bits and "**h" eight. A "*" on its
    // own clears all 32.
    const Case cases[] = {
        {u"1*h", 0x10, 0xFFFFFFF0}, {u"1*0b", 4, 0xFFFFFFFD}, {u"*", 0, 0}, {u"$F*", 0xF0, 0xFFFFFFF0},
        {u"12", 12, 0xFFFFFFFF}, {u"**h", 0, 0xFFFFFF00}, {u"'z'", 'z', 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        // Set to 0 before each call, so a mask the parser failed to write is noticed wherever the
        // expected mask is not 0.
        uint32_t mask = 0;
        const auto v = TParameter::ParseMaskedNumber(QStringView(c.text), mask);
        ASSERT_TRUE(v.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*v, c.value);
        EXPECT_EQ(mask, c.mask) << QString::fromUtf16(c.text).toStdString();
    }
    uint32_t mask = 0;
    EXPECT_FALSE(TParameter::ParseMaskedNumber(u"x*", mask));
}

namespace {

struct DataResult {
    int error = 0;
    std::vector<uint8_t> data, mask;
};

// The "x " in front takes the place of the command at index 0, so the values begin at index 1.
// Options are off, which keeps a leading dash part of the value. Without withMask the reader gets
// a null mask.
DataResult data(const QString &values, uint32_t length, bool motorola, bool withMask = true)
{
    const QString line = "x " + values;
    TParameter p(line);
    TMacroErrorInfo err;
    p.ParseLine(0, false, err);
    DataResult r;
    // Both buffers need their full length before the call, as the reader gets raw pointers. The
    // 0xEE filling shows bytes that were not written: "1122h" in four bytes must end in zeros, not
    // in EE.
    r.data.assign(length, 0xEE);
    r.mask.assign(length, 0xEE);
    p.GetDataBytes(1, r.data.data(), withMask ? r.mask.data() : nullptr, length, motorola, err);
    r.error = err.nType;
    return r;
}

} // namespace

TEST(Parameter, DataBytesInBothOrders)
{
    struct Case {
        QString values;
        uint32_t length;
        // True puts the high byte first: 1122h becomes 11 22, and 22 11 when false.
        bool motorola;
        int error;
        std::vector<uint8_t> data, mask;
    };
    // A single value fills the whole field, while several values give one byte each. Text after r
    // is taken byte by byte as written, whatever the byte order, and surplus digits are dropped:
    // "r12345" in two bytes gives 12 34. A quoted text must match the length, so "AB" in three
    // bytes is error 221. Decimal 258 is 0102h and gives 02 01 with the low byte first.
    const Case cases[] = {
        {"1122h", 2, false, 0, {0x22, 0x11}, {0xFF, 0xFF}},
        {"1122h", 2, true, 0, {0x11, 0x22}, {0xFF, 0xFF}},
        {"$123", 2, false, 0, {0x23, 0x01}, {0xFF, 0xFF}},
        {"$123", 2, true, 0, {0x01, 0x23}, {0xFF, 0xFF}},
        {"1122h", 4, true, 0, {0x11, 0x22, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"r1122", 2, false, 0, {0x11, 0x22}, {0xFF, 0xFF}},
        {"r1122", 2, true, 0, {0x11, 0x22}, {0xFF, 0xFF}},
        {"r1*3", 2, false, 0, {0x10, 0x30}, {0xF0, 0xFF}},
        {"r12345", 2, false, 0, {0x12, 0x34}, {0xFF, 0xFF}},
        {"r1x", 2, false, 225, {}, {}},
        {"112233h", 1, false, 222, {}, {}},
        {"1*h", 1, false, 0, {0x10}, {0xF0}},
        {"1*22h", 2, false, 0, {0x22, 0x10}, {0xFF, 0xF0}},
        {"1*22h", 2, true, 0, {0x10, 0x22}, {0xF0, 0xFF}},
        {"0000000100000010b", 2, false, 0, {0x02, 0x01}, {0xFF, 0xFF}},
        {"0000000100000010b", 2, true, 0, {0x01, 0x02}, {0xFF, 0xFF}},
        {"1*b", 1, false, 0, {0x02}, {0xFE}},
        {"12b", 1, false, 224, {}, {}},
        {"\"AB\"", 2, false, 0, {'A', 'B'}, {0xFF, 0xFF}},
        {"\"AB\"", 3, false, 221, {}, {}},
        {"*", 2, false, 0, {0, 0}, {0, 0}},
        {"258", 2, false, 0, {0x02, 0x01}, {0xFF, 0xFF}},
        {"1O", 1, false, 210, {}, {}},
        {"258", 5, false, 223, {}, {}},
        {"1 2 3", 2, false, 0, {1, 2}, {0xFF, 0xFF}},
        {"1 2 *", 3, false, 0, {1, 2, 0}, {0xFF, 0xFF, 0}},
        {"1 256", 2, false, 220, {}, {}},
        {"1 zz", 2, false, 210, {}, {}},
    };
    for (const Case &c : cases) {
        const DataResult r = data(c.values, c.length, c.motorola);
        EXPECT_EQ(r.error, c.error) << c.values.toStdString();
        // The buffers are compared only on success; the failing cases carry empty lists that stand
        // for no expectation.
        if (c.error == 0) {
            EXPECT_EQ(r.data, c.data) << c.values.toStdString() << (c.motorola ? " motorola" : " intel");
            EXPECT_EQ(r.mask, c.mask) << c.values.toStdString();
        }
    }
    // With nowhere to store a mask a wildcard is refused, although the same "*" is accepted above
    // when there is a mask.
    EXPECT_EQ(data("*", 2, false, false).error, 210);
}

TEST(Parameter, StringValuesQuotesEscapesAndLimits)
{
    struct Case {
        QString value;
        // 0 sets no limit, as the first cases show; a limit counts the characters between the
        // quotes.
        int maxLen;
        bool escapes;
        int error;
        QString text;
    };
    // Escapes are replaced only when asked for, and "\N" works like a small n. An empty quoted
    // text counts as a missing value, error 201.
    const Case cases[] = {
        {"\"a\\tb\\N\"", 0, true, 0, "a\tb\n"},
        {"\"a\\tb\"", 0, false, 0, "a\\tb"},
        {"plain", 0, false, 0, "plain"},
        {"\"\"", 0, false, 201, ""},
        {"\"open", 0, false, 212, ""},
        {"\"abcd\"", 3, false, 211, ""},
    };
    for (const Case &c : cases) {
        const QString line = "print " + c.value;
        TParameter p(line);
        TMacroErrorInfo err;
        p.ParseLine(0, true, err);
        QString text;
        bool quoted = false;
        p.GetStringValue(1, text, quoted, c.maxLen, err, c.escapes);
        EXPECT_EQ(err.nType, c.error) << c.value.toStdString();
        if (c.error == 0) {
            EXPECT_EQ(text, c.text);
        }
        if (c.error == 211) {
            // The marked range includes both quotes: 4 + 2 = 6.
            EXPECT_EQ(err.dwLength, 6u);
        }
        if (c.error == 212) {
            // The error points to the end of the line, where the closing quote is missing: index
            // 11 for this case.
            EXPECT_EQ(err.dwIndex, uint32_t(line.size()));
        }
    }
}

TEST(Parameter, HexMessages)
{
    struct Case {
        QString values;
        // Says whether type words such as FD or RTR may stand in the line. When false, "FD" is
        // read as a value and fails with 210.
        bool types;
        int error;
        uint32_t id;
        uint16_t flags;
        uint16_t length;
    };
    // An identifier is extended when its value is above 7FFh or when it is written with more than
    // three hex digits, so "0123h" is extended and "123h" is not. 1FFFFFFFh is the highest of 29
    // bits. Length 9 fails with 231 in a classic frame and with 232 in an FD frame, which has no
    // such length. A remote frame carries no data bytes and drops the FD flag.
    const Case cases[] = {
        {"123h 2 11h 22h", true, 0, 0x123, 0, 2},
        {"0123h 0", true, 0, 0x123, mfExtended, 0},
        {"7FFh 0", true, 0, 0x7FF, 0, 0},
        {"800h 0", true, 0, 0x800, mfExtended, 0},
        {"2048 0", true, 0, 2048, mfExtended, 0},
        {"$800 0", true, 0, 0x800, mfExtended, 0},
        {"1FFFFFFFh 0", true, 0, 0x1FFFFFFF, mfExtended, 0},
        {"20000000h 0", true, 210, 0, 0, 0},
        {"123h FD,BRS 12 r112233445566778899AABBCC", true, 0, 0x123, mfFD | mfBRS, 12},
        {"123h 9 0", true, 231, 0, 0, 0},
        {"123h FD 9 0", true, 232, 0, 0, 0},
        {"123h FD 2 1 2", false, 210, 0, 0, 0},
        {"123h 2 rtr", true, 0, 0x123, mfRemote, 2},
        {"123h RTR 4", true, 0, 0x123, mfRemote, 4},
        {"123h RTR,FD 4", true, 0, 0x123, mfRemote, 4},
        {"12345h SS 1 5", true, 0, 0x12345, mfExtended | mfSingleShot, 1},
        {"123h 2", true, 201, 0, 0, 0},
        {"123h", true, 201, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const QString line = "send " + c.values;
        TParameter p(line);
        TMacroErrorInfo err;
        p.ParseLine(0, true, err);
        TMacroMessage msg;
        p.GetHexMessage(1, msg, c.types, false, nullptr, err);
        EXPECT_EQ(err.nType, c.error) << c.values.toStdString();
        // After an error the message has no expected content, so the case ends here.
        if (c.error)
            continue;
        EXPECT_EQ(msg.id, c.id) << c.values.toStdString();
        EXPECT_EQ(msg.flags, c.flags) << c.values.toStdString();
        EXPECT_EQ(msg.length, c.length) << c.values.toStdString();
    }
    // The FD frame's code and bytes.
    const QString line = "send 123h FD 12 r0102030405060708090A0B0C";
    TParameter p(line);
    TMacroErrorInfo err;
    p.ParseLine(0, true, err);
    TMacroMessage msg;
    ASSERT_TRUE(p.GetHexMessage(1, msg, true, false, nullptr, err));
    // In an FD frame length code 9 stands for 12 bytes, so code and length differ, and the last
    // data byte is at index 11.
    EXPECT_EQ(msg.dlc, 9);
    EXPECT_EQ(msg.data[11], 0x0C);
}

TEST(Parameter, ValueCountChecks)
{
    const QString line = "wait 100 200\r\n";
    TParameter p(line);
    TMacroErrorInfo err;
    p.ParseLine(0, true, err);
    // The count includes the command, so a maximum of 2 allows "wait 100". The error marks the
    // first value too many, the "200" at index 9.
    EXPECT_FALSE(p.CheckMaxValueCount(2, err));
    EXPECT_EQ(err.nType, 208);
    EXPECT_EQ(err.dwIndex, 9u);
    // Four values are asked for and three are there. The error has no length because it marks the
    // place where the next value should begin.
    EXPECT_FALSE(p.CheckValueCount(4, err));
    EXPECT_EQ(err.nType, 201);
    EXPECT_EQ(err.dwIndex, 12u);   // the line end
    EXPECT_EQ(err.dwLength, 0u);
}
