#include "busaccess/Bitrate.h"

#include <gtest/gtest.h>

TEST(Bitrate, DecodeBTR0BTR1)
{
    const struct {
        uint16_t w;
        double bitrate;
        double samplePoint;
        const char *text;
    } cases[] = {
        {0x001C, 500000, 87.5, "500 kBit/s"},
        {0x0014, 1000000, 75, "1 MBit/s"},
        {0x011C, 250000, 87.5, "250 kBit/s"},
        {0x031C, 125000, 87.5, "125 kBit/s"},
    };
    for (const auto &c : cases) {
        TBitrateInfo info;
        BitrateInfoFromBTR0BTR1(info, c.w);
        EXPECT_TRUE(info.isValid);
        EXPECT_EQ(info.bitrate, c.bitrate) << c.w;
        EXPECT_DOUBLE_EQ(info.samplePoint, c.samplePoint) << c.w;
        EXPECT_EQ(BitrateInfoToText(info), QString::fromLatin1(c.text));
        // Encoding gives the word back.
        EXPECT_EQ(BitrateInfoToBTR0BTR1(info), c.w);
    }
    TBitrateInfo info;
    BitrateInfoFromBTR0BTR1(info, 0xC5AF);  // sjw 4, brp 6, triple sampling, tseg2 3, tseg1 16
    EXPECT_EQ(info.syncJumpWidth, 4u);
    EXPECT_EQ(info.brp, 6u);
    EXPECT_EQ(info.sampleCount, 3u);
    EXPECT_EQ(info.tseg2, 3u);
    EXPECT_EQ(info.tseg1, 16u);
    EXPECT_EQ(BitrateInfoToBTR0BTR1(info), 0xC5AF);
}

TEST(Bitrate, TruncatedRateAndTexts)
{
    Driver::can_param_bitrate_nom_t r{};
    r.f_core = 80000000;
    r.brp = 3;
    r.tseg1 = 20;
    r.tseg2 = 6;  // 27 quanta
    TMivoBitrate b;
    b.Initialize(r);
    EXPECT_EQ(b.Bitrate().bitrate, 987654);
    EXPECT_EQ(b.AsString(), QStringLiteral("987.65 kBit/s"));
    EXPECT_EQ(b.ParameterString(), QStringLiteral("f_clock=80000000, nom_brp=3, nom_tseg1=20, nom_tseg2=6, nom_sjw=0"));

    r.f_core = 0;
    b.Initialize(r);
    EXPECT_FALSE(b.Bitrate().isValid);
    EXPECT_EQ(b.AsString(), QStringLiteral("n/a"));
    EXPECT_EQ(b.ParameterString(), QStringLiteral("f_clock=0, nom_brp=3, nom_tseg1=20, nom_tseg2=6, nom_sjw=0"));

    TBitrateInfo info;
    info.clock = 1000000;
    info.brp = 1;
    info.tseg1 = 20;
    info.tseg2 = 9;  // 30 quanta: 33333 bit/s
    CalcBitrateInfo(info);
    EXPECT_EQ(BitrateInfoToText(info), QStringLiteral("33.333 kBit/s"));
}

TEST(Bitrate, FDAndKindSpecificValues)
{
    Driver::can_param_bitrate_fd_t r{};
    r.f_core = 80000000;
    r.nom_brp = 2;
    r.nom_tseg1 = 63;
    r.nom_tseg2 = 16;
    r.nom_sjw = 16;
    r.nom_sam = 1;
    r.data_brp = 2;
    r.data_tseg1 = 15;
    r.data_tseg2 = 4;
    r.data_sjw = 4;
    TMivoBitrate b;
    b.Initialize(r);
    EXPECT_EQ(b.Type(), btFD);
    EXPECT_EQ(b.AsString(), QStringLiteral("Nominal 500 kBit/s, Data 2 MBit/s"));
    EXPECT_EQ(b.ParameterString(),
              QStringLiteral("f_clock=80000000, nom_brp=2, nom_tseg1=63, nom_tseg2=16, nom_sjw=16, data_brp=2, "
                             "data_tseg1=15, data_tseg2=4, data_sjw=4"));
    EXPECT_EQ(b.DataBitrate().sampleCount, 0u);
    const can_any_bitrate_t rec = b.ToRecord();
    EXPECT_EQ(rec.base.type, Driver::ParamBitrateFD);
    EXPECT_EQ(rec.fd.data_tseg1, 15u);

    b.Reset();
    EXPECT_EQ(b.Type(), btNone);
    EXPECT_EQ(b.AsString(), QStringLiteral("n/a"));
    EXPECT_EQ(b.ParameterString(), QString());
    b.Initialize(uint16_t(0x001C));
    EXPECT_EQ(b.ToRecord().btr0btr1.value, 0x001Cu);
    EXPECT_EQ(b.ParameterString(), QStringLiteral("f_clock=8000000, nom_brp=1, nom_tseg1=13, nom_tseg2=2, nom_sjw=1"));
}
