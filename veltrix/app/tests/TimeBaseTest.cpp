/*
 * Checks how program instances agree on one time base, a date-time paired with a device timestamp
 * in microseconds, through names in an atom table kept in a folder. SyncTimeBase returns true when
 * it sets a new base from the device clock, and false when it takes over an existing one or the
 * device does not open. The base is static state that outlives a test, so each test sets its own
 * before reading it.
 */
#include "veltrix/app/TimeBase.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct TFakeDevice : ITimeBaseDevice {
    bool opens = true;
    int clients = 0;
    quint32 ms = 0;
    bool Open(const QString &) override { return opens; }
    int ClientCount() override { return clients; }
    quint32 SystemTimeMs() override { return ms; }
};

class TimeBase : public ::testing::Test
{
protected:
    // Atoms lie on disk and would carry over into the next test, where a leftover one changes the
    // name counts.
    void SetUp() override { QDir(TAtomTable::Folder()).removeRecursively(); }
};

TEST_F(TimeBase, SecondInstanceSharesTheFirstInstancesBase)
{
    TFakeDevice first;
    first.ms = 3000000000u;   // beyond the signed 32-bit range
    ASSERT_TRUE(TTimeBase::SyncTimeBase("Mivo-1", &first));
    const TDateTime base = TTimeBase::BaseDateTime();
    const quint64 stamp = TTimeBase::BaseTimestamp();
    EXPECT_EQ(stamp, 3000000000ull * 1000);
    const QDateTime frameTime = QDateTimeFromDateTime(TTimeBase::MicrosToDateTime(stamp + 1234567));

    // Another process: its own base, then it connects while the first runs.
    TTimeBase::SetBase(1.5, 42);
    // With a client connected, the atom counts as live and its base is adopted. The clock differs
    // by 5000 ms, so a base taken anew would give 3000005000000 instead of the first stamp.
    TFakeDevice second;
    second.clients = 1;
    second.ms = 3000005000u;
    EXPECT_FALSE(TTimeBase::SyncTimeBase("Mivo-1", &second));
    EXPECT_EQ(TTimeBase::BaseDateTime(), base);   // bit for bit, no rounding
    EXPECT_EQ(TTimeBase::BaseTimestamp(), stamp);
    EXPECT_EQ(QDateTimeFromDateTime(TTimeBase::MicrosToDateTime(stamp + 1234567)), frameTime);
    EXPECT_EQ(TAtomTable::Names().size(), 1);
}

TEST_F(TimeBase, StaleAtomIsReplacedAndOtherDevicesAreApart)
{
    TAtomTable::Add(TTimeBase::AtomName("dev", 40000.25, 1000));
    TAtomTable::Add(TTimeBase::AtomName("other", 41000.5, 2000));
    // No clients are connected, so the "dev" atom is left over from an ended run: 5000 ms becomes
    // the new base of 5000000 microseconds.
    TFakeDevice device;
    device.ms = 5000;
    ASSERT_TRUE(TTimeBase::SyncTimeBase("dev", &device));
    EXPECT_EQ(TTimeBase::BaseTimestamp(), 5000000u);
    const QStringList names = TAtomTable::Names();
    EXPECT_EQ(names.size(), 2);
    EXPECT_FALSE(names.contains(TTimeBase::AtomName("dev", 40000.25, 1000)));
    EXPECT_TRUE(names.contains(TTimeBase::AtomName("other", 41000.5, 2000)));

    TFakeDevice broken;
    broken.opens = false;
    EXPECT_FALSE(TTimeBase::SyncTimeBase("dev", &broken));
}

TEST_F(TimeBase, AtomNamesKeepFullPrecision)
{
    const TDateTime d = 46006.123456789012;
    TDateTime back = 0;
    quint64 ms = 0;
    // The device name itself contains the separator, so parsing has to match the whole given name
    // and not split at the first dash.
    ASSERT_TRUE(TTimeBase::ParseAtomName(TTimeBase::AtomName("a-b", d, 4000000000u), "a-b", &back, &ms));
    EXPECT_EQ(back, d);
    EXPECT_EQ(ms, 4000000000u);
    EXPECT_FALSE(TTimeBase::ParseAtomName("VT5Sync_a-b-0-5", "a-b", &back, &ms));
    EXPECT_FALSE(TTimeBase::ParseAtomName("VT5Sync_a-b-x-5", "a-b", &back, &ms));
}

TEST_F(TimeBase, MicrosFormatting)
{
    // Timestamp 1000000 stands for 12:34:56 exactly, so 789123 microseconds later reads .789.123.
    TTimeBase::SetBase(EncodeDateTime(2026, 3, 3, 12, 34, 56, 0), 1000000);
    // A date-time double of today resolves about a microsecond, so the last
    // digit may round either way.
    EXPECT_TRUE(TTimeBase::FormatMicrosTimestamp(1000000 + 789123, "hh:nn:ss.zzz.xxx").startsWith("12:34:56.789.12"));
}

} // namespace
