// The panel file: write, read and write again give the same bytes for every
// instrument kind the class table offers on two scenes; the reader's errors,
// the conversion of files below format 3 and the save after a failed load.
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelFile.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "common/AfxMessageBox.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture for tests that load panel text into a TInstrumentsPanel and look at the scenes, the
// bytes saved again or the message shown. Message boxes go to a recording presenter, so a refused
// file leaves its text in boxes and no test waits for a click. The presenter is shared by the
// whole program and captures the fixture, so TearDown has to put the former one back before the
// fixture is destroyed.
class PanelFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Answering mrOk lets the code that asked carry on as if the user had confirmed the box.
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return int(mrOk);
        });
    }
    void TearDown() override { SetMessageBoxPresenter(previous); }
    QStringList boxes;
    TMessageBoxPresenter previous;
};

// A header that loads without conversion. It ends after its own "end", so tests append scene
// objects directly behind it.
const QByteArray kHeader = "object _FormData\r\n  FormatVersion = '3.0'\r\n  Locked = False\r\nend\r\n";

} // namespace

TEST_F(PanelFile, EveryKindOnTwoScenesSurvivesARoundTripByteForByte)
{
    TInstrumentsPanel panel;
    // A new panel already owns one scene, so this is the second; the reread panel must later count
    // two, not three.
    TScene *second = panel.AddScene();
    second->SetSceneTrigValue(10);
    int n = 0;
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries()) {
        // The kinds alternate between the scenes: entry 0 goes to the first, entry 1 to the
        // second, entry 2 to the first again. Both scenes thus have to bring back their own
        // instruments in order for the bytes to match.
        QWidget *w = panel.AddInstrument(e.Kind, n++ % 2 ? second : panel.Scenes().first());
        ASSERT_TRUE(w) << e.ClassName;
    }
    panel.SetUpdateFrameRate(10);
    const QByteArray first = panel.Save();
    TInstrumentsPanel reread;
    // The reader explains a refusal only through a message box, so the recorded boxes are printed
    // when the load fails.
    ASSERT_TRUE(reread.Load(first)) << boxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(reread.Scenes().size(), 2);
    EXPECT_EQ(reread.AllInstruments().size(), qsizetype(InstrumentClasses::Entries().size()));
    EXPECT_EQ(reread.UpdateFrameRate(), 10);
    EXPECT_EQ(reread.Save(), first);
}

TEST_F(PanelFile, AHeaderAtItsDefaultsAndAnEmptySceneWriteTheGoldenText)
{
    TInstrumentsPanel panel;
    panel.Scenes().first()->SetSceneTrigValue(-1);
    // The exact layout: CRLF line ends, two spaces of indent, the switch value with 18 decimals
    // and the colour by name. Frame rate and scene index are left out while they hold their
    // defaults, so a changed default or number format shows up here.
    const QByteArray golden = kHeader
                              + "object Scene1: _Scene\r\n"
                                "  Index = 0\r\n"
                                "  SceneTrigValue = -1.000000000000000000\r\n"
                                "  Color = clWindow\r\n"
                                "end\r\n";
    EXPECT_EQ(panel.Save(), golden);
}

TEST_F(PanelFile, ScenesAreSortedByIndexAndSceneIndexActivates)
{
    // B stands first in the text but has Index 1. After sorting the list is A, B, and SceneIndex 1
    // means B; applied to the order of the text it would have picked A.
    const QByteArray text = "object _FormData\r\n  FormatVersion = '3.0'\r\n  Locked = False\r\n  SceneIndex = 1\r\nend\r\n"
                            "object B: _Scene\r\n  Index = 1\r\n  SceneTrigValue = 0\r\nend\r\n"
                            "object A: _Scene\r\n  Index = 0\r\n  SceneTrigValue = 0\r\nend\r\n";
    TInstrumentsPanel panel;
    ASSERT_TRUE(panel.Load(text));
    ASSERT_EQ(panel.Scenes().size(), 2) << "the new panel's empty scene is gone";
    EXPECT_EQ(panel.Scenes()[0]->objectName(), "A");
    EXPECT_EQ(panel.ActiveScene()->objectName(), "B");
}

TEST_F(PanelFile, ASceneIndexOutsideTheScenesAndARateBelowOneAreMended)
{
    // One scene leaves 0 as the only valid index, so 7 falls back to the first scene, and a rate
    // of 0 is raised to 1. Neither makes the load fail, and the valid Locked and AutoFrameRate
    // values beside them are still taken over.
    const QByteArray text = "object _FormData\r\n  FormatVersion = '3.0'\r\n  Locked = True\r\n  SceneIndex = 7\r\n"
                            "  UpdateFrameRate = 0\r\n  AutoFrameRate = False\r\nend\r\n"
                            "object A: _Scene\r\n  Index = 0\r\n  SceneTrigValue = 0\r\nend\r\n";
    TInstrumentsPanel panel;
    ASSERT_TRUE(panel.Load(text));
    EXPECT_EQ(panel.ActiveScene(), panel.Scenes().first());
    EXPECT_EQ(panel.UpdateFrameRate(), 1);
    EXPECT_FALSE(panel.AutoFrameRate());
    EXPECT_TRUE(panel.Locked());
}

TEST_F(PanelFile, BadFilesAreRefusedWithTheirMessage)
{
    struct TCase {
        QByteArray text;
        QString box;
    };
    // Only the start of each message is compared. The third text is UTF-16 with its byte order
    // mark; its length of 6 is given because a QByteArray built from a plain literal would end at
    // the first zero byte.
    const TCase cases[] = {
        {"object _FormData\r\n  FormatVersion = '4.0'\r\n  Locked = False\r\nend\r\n", "Incorrect file format!"},
        {"object _FormData\r\n  SceneSignal = 'abc\r\nend\r\n", "Error: Unterminated string (line 2"},
        {QByteArray("\xff\xfeo\0b\0", 6), "Error: ANSI or UTF8 encoding expected"},
        {kHeader + "object X: TNoSuchClass\r\nend\r\n", "Error: Class TNoSuchClass not found"},
    };
    for (const TCase &c : cases) {
        // The boxes pile up over the loop, so without clearing them the count of one would fail
        // from the second case on.
        boxes.clear();
        TInstrumentsPanel panel;
        EXPECT_FALSE(panel.Load(c.text)) << c.text.toStdString();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(c.box)) << boxes[0].toStdString();
    }
}

TEST_F(PanelFile, AFailedLoadKeepsTheFileUntilThePanelChanges)
{
    // Scene A is complete, but B breaks off after "Index =", so the error comes when part of the
    // file has already been read.
    const QByteArray text = kHeader + "object A: _Scene\r\n  Index = 0\r\n  SceneTrigValue = 0\r\nend\r\nobject B: _Scene\r\n  Index = \r\n";
    TInstrumentsPanel panel;
    EXPECT_FALSE(panel.Load(text));
    // The panel does not write its own, incomplete state here; otherwise saving after a failed
    // load would cost the user the rest of the file.
    EXPECT_EQ(panel.Save(), text) << "saving writes the stream's bytes back";
    // Adding an instrument ends this: from now on the kept bytes no longer stand for the panel,
    // and Save must give something else.
    panel.AddInstrument(GaugeTypes::ctValInd);
    EXPECT_NE(panel.Save(), text);
}

TEST_F(PanelFile, FilesBelowFormat3GetTheNewClassNames)
{
    // The conversion works on the text before it is parsed. "TAb" becomes "_" in the object's name
    // as well as in its class, the indent is dropped, and the result ends with an extra empty
    // line.
    EXPECT_EQ(TPanelFile::RenameOldClasses("  object TAbBar1: TAbBar\r\n    Left = 8\r\n"),
              QByteArray("object _Bar1: _Bar\r\nLeft = 8\r\n\r\n"));
    // The same conversion through Load, started by FormatVersion 2.1. The old scene class is
    // accepted too, and TAbValueInd, which has no properties, must still arrive as an instrument.
    const QByteArray text = "object _FormData\r\n  FormatVersion = '2.1'\r\n  Locked = False\r\nend\r\n"
                            "object TScene1: TScene\r\n  Index = 0\r\n  SceneTrigValue = 0\r\n"
                            "  object TAbBar1: TAbBar\r\n    Left = 16\r\n  end\r\n"
                            "  object TAbValueInd1: TAbValueInd\r\n  end\r\nend\r\n";
    TInstrumentsPanel panel;
    ASSERT_TRUE(panel.Load(text)) << boxes.join(QLatin1Char('\n')).toStdString();
    const QList<QWidget *> all = panel.AllInstruments();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0]->objectName(), "_Bar1");
    EXPECT_EQ(InstrumentAccess::Kind(all[0]), GaugeTypes::ctBar);
    EXPECT_EQ(all[0]->x(), 16);
    EXPECT_EQ(InstrumentAccess::Kind(all[1]), GaugeTypes::ctValInd);
}

TEST_F(PanelFile, AScenesBackgroundPictureIsLoadedAndAMissingOneIsReportedOnce)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("back.png"));
    // The pixels are never set, since the test asks only whether a picture was loaded.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    const QByteArray text = kHeader + "object A: _Scene\r\n  Index = 0\r\n  SceneTrigValue = 0\r\n  BackImagePath = '"
                            + picture.toLatin1() + "'\r\nend\r\nobject B: _Scene\r\n  Index = 1\r\n  SceneTrigValue = 0\r\n"
                            + "  BackImagePath = '" + dir.filePath(QStringLiteral("gone.png")).toLatin1() + "'\r\nend\r\n";
    TInstrumentsPanel panel;
    QStringList output;
    // The hook has to be in place before Load, because the missing picture is reported during
    // loading.
    panel.SetOutputHook([&](const QString &t) { output << t; });
    // A missing picture does not refuse the file: the scene is made without it, and the report
    // goes to the output hook.
    ASSERT_TRUE(panel.Load(text));
    EXPECT_TRUE(panel.Scenes()[0]->HasBackImage());
    EXPECT_FALSE(panel.Scenes()[1]->HasBackImage());
    // Exactly one line also shows that the picture that was found reported nothing.
    ASSERT_EQ(output.size(), 1);
    EXPECT_TRUE(output[0].contains(QLatin1String("gone.png")));
}

TEST_F(PanelFile, ASceneWithMoreInstrumentsThanCanBeShownIsRefusedWithTheCountAndTheLimit)
{
    // Builds one scene with the given number of labels, each under its own name L0, L1 and so on.
    const auto sceneOf = [](int count) {
        QByteArray text = kHeader + "object Crowd: _Scene\r\n  Index = 0\r\n";
        for (int i = 0; i < count; ++i)
            text += "  object L" + QByteArray::number(i) + ": _Label\r\n    Left = 1\r\n  end\r\n";
        return text + "end\r\n";
    };
    const int limit = TPanelFile::MaxSceneInstruments;
    {
        // The limit itself is still allowed; only a scene above it is refused.
        TInstrumentsPanel panel;
        EXPECT_TRUE(panel.Load(sceneOf(limit)));
        EXPECT_EQ(int(panel.AllInstruments().size()), limit);
    }
    TInstrumentsPanel panel;
    boxes.clear();
    EXPECT_FALSE(panel.Load(sceneOf(50000)));
    ASSERT_EQ(boxes.size(), 1);
    // The message gives the full 50000, so counting goes on past the limit to the end of the
    // scene.
    EXPECT_TRUE(boxes[0].contains(QLatin1String("'Crowd' holds 50000 instruments"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QString::number(limit)));
    EXPECT_TRUE(boxes[0].contains(QLatin1String("(line "))) << "where the scene is";
    EXPECT_TRUE(panel.AllInstruments().isEmpty()) << "nothing of the scene is made";
}

// Scenes each within their limit but together more than a panel can show:
// the file is refused with the count and the limit, where the limit was
// crossed, before any scene is made.
TEST_F(PanelFile, APanelWithMoreInstrumentsThanCanBeShownIsRefusedWithTheCountAndTheLimit)
{
    const int limit = TPanelFile::MaxPanelInstruments;
    // Two scenes reach the panel's limit exactly, which needs an even limit, and three exceed it
    // by half. Each scene must also stay within MaxSceneInstruments, or the message for a single
    // scene would come first.
    const int perScene = limit / 2;
    const auto panelOf = [&](int scenes) {
        QByteArray text = kHeader;
        for (int s = 0; s < scenes; ++s) {
            text += "object S" + QByteArray::number(s) + ": _Scene\r\n  Index = " + QByteArray::number(s) + "\r\n";
            // The scene number is part of the label's name, as in L0_5 and L1_5, so names stay
            // unique across the panel.
            for (int i = 0; i < perScene; ++i)
                text += "  object L" + QByteArray::number(s) + '_' + QByteArray::number(i) + ": _Label\r\n  end\r\n";
            text += "end\r\n";
        }
        return text;
    };
    {
        TInstrumentsPanel panel;
        EXPECT_TRUE(panel.Load(panelOf(2)));
        EXPECT_EQ(int(panel.AllInstruments().size()), limit);
    }
    const int scenes = 3;
    TInstrumentsPanel panel;
    boxes.clear();
    EXPECT_FALSE(panel.Load(panelOf(scenes)));
    ASSERT_EQ(boxes.size(), 1);
    // The count is that of the whole file, three times perScene, and not the number reached when
    // the limit was crossed.
    const QString expected = QStringLiteral("the panel holds %1 instruments in its %2 scenes, more than the %3 a panel can show")
                                 .arg(scenes * perScene).arg(scenes).arg(limit);
    EXPECT_TRUE(boxes[0].contains(expected)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QLatin1String("(line "))) << "where the limit was crossed";
    EXPECT_TRUE(panel.AllInstruments().isEmpty()) << "nothing of the file is made";
}
