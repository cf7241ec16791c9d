// The project manager's Edit on a Sub in the running program's editor: the
// caret lands on the first text of the Sub's body, also for a Sub declared
// without parentheses.
#include "veltrix/toolwindows/app/ProjectManagerAppHost.h"

#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProjectManagerAppHost, EditOnASubPutsTheCaretOnTheFirstTextOfItsBody)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.vtm"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Sub Other()\n  Foo\nEnd Sub\n\nSub Foo\n    x = 1\nEnd Sub\n\nSub Bar()\n\ty = 2\nEnd Sub\n");
    f.close();
    TDocuments::Initialize();
    struct Case { const char *sub; int line; int column; };
    for (const Case &c : {Case{"Foo", 5, 4}, Case{"Bar", 9, 1}}) {
        ProjectManagerAppHost::EditMacro(path, QLatin1String(c.sub));
        auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->Find(path));
        ASSERT_TRUE(doc && doc->Editor()) << c.sub;
        EXPECT_EQ(doc->Editor()->CaretLine(), c.line) << c.sub;
        EXPECT_EQ(doc->Editor()->CaretCol(), c.column) << c.sub;
    }
    TDocuments::Cleanup();
}
