// The file writer behind file-type recording: readers are let in up to whole lines only,
// and the file holds every line in order however the blocks were cut (full blocks end on
// block bounds of the file, so a line runs over into the next block; the display timer's
// flush hands a partly filled block over early).
#include "TraceTestSupport.h"

#include "veltrix/trace/TraceFileWriter.h"
#include "tests/support/WaitFor.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(TraceFileBlocks, ReadersSeeWholeLinesAndTheFileHoldsEveryLineInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.trc");
    TTraceFileWriter w;
    QString error;
    ASSERT_TRUE(w.Open(path, error)) << error.toStdString();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    QByteArray expected;
    auto checkReadable = [&] {
        const uint64_t readable = w.Flushed();
        ASSERT_LE(readable, uint64_t(expected.size()));
        if (readable == 0)
            return;
        EXPECT_EQ(expected[qsizetype(readable) - 1], '\n') << "readable up to " << readable;
        QByteArray got(qsizetype(readable), '\0');
        ASSERT_EQ(::pread(fd, got.data(), size_t(readable), 0), ssize_t(readable));
        EXPECT_TRUE(got == expected.left(qsizetype(readable))) << "readable up to " << readable;
    };
    for (int i = 0; i < 30000; ++i) {
        QByteArray line = QByteArray::number(i) + ' ' + QByteArray(i * 37 % 300, 'x') + "\r\n";
        if (i % 7000 == 6999)
            line = ';' + QByteArray(100000, 'c') + "\r\n";  // longer than a block
        w.Current().append(line);
        expected += line;
        w.Committed();
        if (i == 7777 || i == 20001)
            w.Flush();  // in the middle of a block
        if (i % 500 == 0)
            checkReadable();
    }
    w.Flush();
    EXPECT_TRUE(TestWait::until([&] { return w.Flushed() == uint64_t(expected.size()); }));
    checkReadable();
    ::close(fd);
    ASSERT_TRUE(w.Close(error)) << error.toStdString();
    const QByteArray file = ReadFile(path);
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_TRUE(file == expected);
}

}  // namespace
