// The four exports: their codes, the last-error text in the caller's buffer,
// a symbol file written and read back, a cancelled dialog.
#include "arxmlimport/ArxmlImportApi.h"

#include "arxmlimport/InterfaceHelper.h"
#include "arxmlimport/ui/DlgImport.h"
#include "arxmlimport/ui/FrameListModel.h"
#include "mivosym/automation/SymbolsAutomation.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>

namespace {

// Returns a temporary whose c_str() pointer lives until the end of the full expression, which is
// why the tests call it inside the argument list of an export and keep no pointer.
std::u16string u16(const QString &s) { return s.toStdU16String(); }

QString fixturePath(const char *name) { return QStringLiteral(ARXML_TEST_DATA "/") + QLatin1String(name); }

// The name is decoded as UTF-8, so a test can ask for one outside ASCII. The local QFile closes on
// return, which flushes the content before the path reaches a reader. A failed open is reported
// with EXPECT_TRUE because the ASSERT macros cannot stand in a function that returns a value.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
}

// The count from GetLastErrors leaves out the terminating zero and serves as the length here.
// Latin-1 decoding agrees with Windows-1252 except for the bytes 0x80 to 0x9F. Up to 4095
// characters fit.
QString lastErrors()
{
    char buffer[4096];
    const uint32_t n = GetLastErrors(buffer, sizeof buffer);
    return QString::fromLatin1(buffer, int(n));
}

} // namespace

TEST(Exports, LoadCodes)
{
    QTemporaryDir dir;
    const QString foreign = writeFile(dir, "foreign.arxml", "<CATALOG/>");
    const QString broken = writeFile(dir, "broken.arxml", "<AUTOSAR>\n<A>\n</B>\n</AUTOSAR>");
    const QString missing = dir.filePath(QStringLiteral("missing.arxml"));
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    // Borrows the pointer that sym owns. The export takes the address of such a pointer, so a null
    // address and a null object are two separate cases below.
    ISymbols *raw = sym.get();
    ISymbols *none = nullptr;

    EXPECT_EQ(LoadARXML(u16(missing).c_str(), 9, 0x500, &raw), 3u);
    EXPECT_EQ(LoadARXML(nullptr, 9, 0x500, &raw), 3u);
    // The file is missing here as well, yet 6 is expected and not 3: a null object takes
    // precedence over a bad path.
    EXPECT_EQ(LoadARXML(u16(missing).c_str(), 9, 0x500, &none), 6u);
    EXPECT_EQ(LoadARXML(u16(fixturePath("ar4.arxml")).c_str(), 9, 0x500, nullptr), 6u);
    EXPECT_EQ(LoadARXML(u16(foreign).c_str(), 9, 0x500, &raw), 4u);
    EXPECT_EQ(lastErrors(), QStringLiteral("\r\nFile '%1' not supported").arg(foreign));
    EXPECT_EQ(LoadARXML(u16(broken).c_str(), 9, 0x500, &raw), 4u);
    EXPECT_TRUE(lastErrors().startsWith(QStringLiteral("\r\n3: column "))) << lastErrors().toStdString();
    // An ECU extract holds no CAN cluster: a failed load that says so, not an empty object.
    const QString extract = writeFile(dir, "extract.arxml",
                                      "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS><ECU-INSTANCE>"
                                      "<SHORT-NAME>E</SHORT-NAME></ECU-INSTANCE></ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>");
    EXPECT_EQ(LoadARXML(u16(extract).c_str(), 9, 0x500, &raw), 4u);
    EXPECT_EQ(lastErrors(), QStringLiteral("\r\nFile '%1': no CAN cluster found").arg(extract));

    EXPECT_EQ(LoadARXML(u16(fixturePath("ar4.arxml")).c_str(), 9, 0x500, &raw), 0u);
    // The object holds the FD frame even at 0x500; written out as a 5.0 symbol file, the same
    // input reads back with four symbols.
    EXPECT_EQ(sym->GetSymbolCount(), 5);
    EXPECT_EQ(sym->GetTitle(), QString());  // clusters ignored
    EXPECT_EQ(GetLastErrors(nullptr, 10), 0u);
    // A second load empties the object first.
    EXPECT_EQ(LoadARXML(u16(fixturePath("ar3.arxml")).c_str(), 9, 0x600, &raw), 0u);
    // Were the object not emptied, this would be 5 + 2 = 7.
    EXPECT_EQ(sym->GetSymbolCount(), 2);
    EXPECT_GT(sym->GetSignals()->GetCount(), 0);
}

TEST(Exports, LastErrorsFitTheBuffer)
{
    QTemporaryDir dir;
    const QString foreign = writeFile(dir, "f.arxml", "<X/>");
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    ISymbols *raw = sym.get();
    ASSERT_EQ(LoadARXML(u16(foreign).c_str(), 9, 0x500, &raw), 4u);
    const QByteArray full = lastErrors().toLatin1();
    const uint32_t n = uint32_t(full.size());
    struct Case { uint32_t size; uint32_t copied; };
    // The size counts the terminating zero. For a text of n characters, n bytes hold n - 1 of
    // them, n + 1 is the smallest size that holds all, 1 leaves room for the terminator alone, and
    // 0 permits no write at all.
    for (const Case &c : {Case{n, n - 1}, Case{n + 1, n}, Case{1, 0}, Case{0, 0}}) {
        // Four spare bytes of 'X' follow the size that is passed on. They show a write past the
        // end, and they keep buffer[c.size] a valid element when the size is 0.
        std::vector<char> buffer(c.size + 4, 'X');
        EXPECT_EQ(GetLastErrors(buffer.data(), c.size), c.copied) << c.size;
        if (c.size) {
            EXPECT_EQ(std::memcmp(buffer.data(), full.constData(), c.copied), 0);
            EXPECT_EQ(buffer[c.copied], 0) << c.size;
        }
        EXPECT_EQ(buffer[c.size], 'X') << "written beyond the buffer";
    }
    // Windows-1252: one byte per character.
    const QString umlaut = writeFile(dir, "\xC3\xBC.arxml", "<X/>");
    ASSERT_EQ(LoadARXML(u16(umlaut).c_str(), 9, 0x500, &raw), 4u);
    char buffer[256];
    const uint32_t copied = GetLastErrors(buffer, sizeof buffer);
    // The two UTF-8 bytes C3 BC of the file name must arrive as the single byte FC.
    EXPECT_NE(std::string(buffer, copied).find("\xFC.arxml"), std::string::npos);
}

TEST(Exports, ConvertWritesASymbolFileThatReadsBack)
{
    QTemporaryDir dir;
    // Set on the class and not on an object: ConvertARXML has no parameter for the module, and the
    // end of this test shows that its result depends on this path.
    arxml::TIInterfaceHelper::SetModulePath(QStringLiteral(MIVOSYM_SERVER_MODULE));
    const QString out = dir.filePath(QStringLiteral("out.sym"));
    EXPECT_EQ(ConvertARXML(u16(dir.filePath(QStringLiteral("none.arxml"))).c_str(), 9, 0x500, u16(out).c_str()), 3u);
    ASSERT_EQ(ConvertARXML(u16(fixturePath("ar4.arxml")).c_str(), 9, 0x500, u16(out).c_str()), 0u) << lastErrors().toStdString();
    ComPtr<ISymbols> back = mivosym::createSymbolsObject();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(back->Parse(QString::fromUtf8(f.readAll()))) << back->GetLastError()->GetText().toStdString();
    EXPECT_EQ(back->GetSymbolCount(), 4) << back->GetText().toStdString();  // format 5.0 holds no FD frame
    EXPECT_EQ(back->GetFormatVersion(), 0x500);
    ASSERT_EQ(ConvertARXML(u16(fixturePath("ar4.arxml")).c_str(), 9, 0x600, u16(out).c_str()), 0u) << lastErrors().toStdString();
    // The file is still open at its end from the first read, and QFile refuses to open twice.
    // Closing it lets the next open start at the beginning of the newly written content.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(back->Parse(QString::fromUtf8(f.readAll()))) << back->GetLastError()->GetText().toStdString();
    // An ASSERT, since GetSymbol(5) below needs the fifth symbol; the index counts from 1.
    ASSERT_EQ(back->GetSymbolCount(), 5);
    EXPECT_EQ(back->GetSymbol(5)->GetType(), 3);  // 64 bytes: FD
    EXPECT_EQ(back->GetSignals()->GetCount(), 7);

    // The input is readable, so 5 stands for the output that cannot be written, apart from 3 for a
    // missing input.
    EXPECT_EQ(ConvertARXML(u16(fixturePath("ar4.arxml")).c_str(), 9, 0x500,
                           u16(dir.filePath(QStringLiteral("no/such/folder/out.sym"))).c_str()), 5u);
    EXPECT_FALSE(lastErrors().isEmpty());

    // Names a module that does not exist in the temporary folder. Input and output are the ones
    // that worked above, so the 6 comes from the module.
    arxml::TIInterfaceHelper::SetModulePath(dir.filePath(QStringLiteral("MivoSym.so")));
    EXPECT_EQ(ConvertARXML(u16(fixturePath("ar4.arxml")).c_str(), 9, 0x500, u16(out).c_str()), 6u);
    arxml::TIInterfaceHelper::SetModulePath(QString());
}

TEST(Exports, CancelledImportKeepsTheObject)
{
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    ASSERT_TRUE(sym->Parse(QStringLiteral("FormatVersion=6.0\n{SEND}\n[S]\nID=100h\n")));
    ISymbols *raw = sym.get();
    ISymbols *none = nullptr;
    // No timer is queued yet, so these two calls must return without opening a dialog; nothing
    // would close it.
    EXPECT_EQ(ImportARXML(nullptr, 9, 0x500, &none), 6u);
    EXPECT_EQ(ImportARXML(nullptr, 9, 0x500, nullptr), 6u);
    // ImportARXML blocks while its dialog is open, so the cancelling step is queued beforehand and
    // runs from the event loop inside that call. The dialog may not be up when the timer fires,
    // hence the wait of at most 5 seconds.
    QTimer::singleShot(0, [] {
        TestWait::until([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    EXPECT_EQ(ImportARXML(nullptr, 9, 0x500, &raw), 1u);
    EXPECT_EQ(sym->GetSymbolCount(), 1);
    EXPECT_EQ(sym->GetSymbol(1)->GetName(), QStringLiteral("S"));
}

// Apply converts the checked frames into the caller's object, which keeps what it held.
TEST(Exports, AppliedImportAddsTheCheckedFrames)
{
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    ASSERT_TRUE(sym->Parse(QStringLiteral("FormatVersion=6.0\n{SEND}\n[S]\nID=100h\n")));
    ISymbols *raw = sym.get();
    bool driven = false;
    // Capturing by reference works because the callback runs while ImportARXML is still on the
    // stack, with the locals alive.
    QTimer::singleShot(0, [&] {
        TestWait::until([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        auto *dlg = qobject_cast<arxml::TImportDlg *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        bool read = false;
        // Connected before OpenFile, so the signal is caught even if it is emitted during that
        // call.
        QObject::connect(dlg, &arxml::TImportDlg::ReadFinished, [&] { read = true; });
        dlg->OpenFile(fixturePath("ar4.arxml"));
        TestWait::until([&] { return read; });
        arxml::TFrameListModel *m = dlg->Model();
        // Unchecks each row but MuxFrame, which leaves one frame to convert.
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() != QLatin1String("MuxFrame"))
                m->setData(m->index(i, 0), Qt::Unchecked, Qt::CheckStateRole);
        driven = true;
        dlg->ApplyButton()->click();
    });
    EXPECT_EQ(ImportARXML(nullptr, 9, 0x500, &raw), 0u);
    ASSERT_TRUE(driven);
    // The parsed S plus one added frame. LoadARXML, in contrast, would have emptied the object
    // first.
    ASSERT_EQ(sym->GetSymbolCount(), 2);
    EXPECT_EQ(sym->GetSymbol(1)->GetName(), QStringLiteral("S"));
    EXPECT_EQ(sym->GetSymbol(2)->GetName(), QStringLiteral("MuxFrame"));
    EXPECT_EQ(sym->GetSymbol(2)->GetMultiplexers()->GetCount(), 2);
}
