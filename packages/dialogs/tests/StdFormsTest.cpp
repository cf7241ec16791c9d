// The standard dialogs offscreen: find, print, save changes, new file and
// new item, new project and the signal selection.
#include "DialogTestSupport.h"
#include "FakeHost.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentPanel.h"
#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/DlgPrint.h"
#include "packages/dialogs/DocTemplateList.h"
#include "packages/dialogs/StdDialogs.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

// ---------------------------------------------------------------------- find

// A form on the caller's stack outlives a parent deleted while it is open
// (the splash screen timing out under a dialog did free it before).
TEST(PackageDialog, AParentDeletedWhileTheFormRunsLeavesTheFormAlone)
{
    // The owner lives on the heap because the event loop deletes it, while the form sits on the
    // stack. A QWidget deletes its children, so a form still attached when the owner dies would be
    // freed although it was never allocated with new.
    auto *owner = new QWidget;
    owner->show();
    TDialogFrame form(owner, 0, false);
    // The timer fires inside the modal loop, and that loop then carries out the deferred delete,
    // so the owner goes while the form is still open.
    QTimer::singleShot(0, owner, [owner] { owner->deleteLater(); });
    // The form is the timer's context here, so this rejection still comes after the owner and its
    // own timer are gone. It ends the modal loop.
    QTimer::singleShot(50, &form, [&form] { form.reject(); });
    EXPECT_EQ(ExecPackageDialog(form), QDialog::Rejected);
    // A null parent shows that the form was detached from the owner before the owner's children
    // were deleted.
    EXPECT_EQ(form.parentWidget(), nullptr);
}

TEST(FindDialog, OptionsTextAndRecentList)
{
    // Texts left by an earlier run would show up in the list compared below.
    TRegistry().DeleteKey("Software\\Zent\\Veltrix\\6.0\\Dialogs\\FindText");
    WriteRecentFindTexts({"speed", "rpm"});
    TFakeApp app;
    TFindStruct find;
    // The options decide which controls the form shows. The second half of the test passes none
    // and finds the same controls hidden.
    find.Options = foMatchCase | foWholeWord | foDirection;
    // The record's flags use -1 for true and 0 for false, so the checks below compare with -1 and
    // not with 1.
    find.bSearchUp = -1;
    // FindDialog returns only after its window has closed, so the steps that drive the window have
    // to be armed before the call.
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TFindDialog *>(w);
        EXPECT_EQ(form->SearchComboBox->currentText(), "speed"); // empty text: the newest
        EXPECT_EQ(form->HelpButton, nullptr) << "its topic is for F1 only";
        EXPECT_EQ(form->HelpContext(), 11600);
        EXPECT_TRUE(form->UpRadio->isChecked());
        form->SearchComboBox->setEditText("Speed");
        form->MatchCaseBox->setChecked(true);
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    ASSERT_TRUE(FindDialog(&app, find));
    EXPECT_EQ(find.bstrFindText, "Speed");
    EXPECT_EQ(find.bMatchCase, -1);
    EXPECT_EQ(find.bSearchUp, -1);
    // "Speed" equals the stored "speed" apart from case, so it replaces that entry at the front
    // and the list stays at two texts.
    EXPECT_EQ(ReadRecentFindTexts(), QStringList({"Speed", "rpm"}));

    // No options: only the text; the flags come back as they were. Cancel
    // leaves the record alone and still writes the list.
    TFindStruct plain;
    plain.bstrFindText = "x";
    plain.bWholeWord = -1;
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TFindDialog *>(w);
        EXPECT_TRUE(form->MatchCaseBox->isHidden());
        EXPECT_TRUE(form->DirectionGroupBox->isHidden());
        form->SearchComboBox->setEditText("changed");
        // Escape rejects the form, so the edited text must not reach the record.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_FALSE(FindDialog(&app, plain));
    EXPECT_EQ(plain.bstrFindText, "x");
    WhenModal([](QWidget *w) { QTest::mouseClick(static_cast<TFindDialog *>(w)->OKButton, Qt::LeftButton); });
    ASSERT_TRUE(FindDialog(&app, plain));
    // The whole-word box was not offered, so the caller's -1 has to pass through OK instead of
    // being overwritten by an unchecked hidden box.
    EXPECT_EQ(plain.bWholeWord, -1);
    EXPECT_EQ(plain.bMatchCase, 0);
    // Nothing is armed to close a window here: without an application the call has to return false
    // by itself.
    EXPECT_FALSE(FindDialog(nullptr, plain));
}

// --------------------------------------------------------------------- print

TEST(PrintDialog, SelectionAndMargin)
{
    TFakeApp app;
    struct Case { QString margin; int expected; };
    // The margin is typed text. Text that is no number and empty text give 0, a trailing h reads
    // the digits as hexadecimal (10h is 16), and spaces around the number are ignored.
    const Case cases[] = {{"abc", 0}, {"10h", 16}, {" 25 ", 25}, {"", 0}};
    for (const Case &c : cases) {
        TPrintStruct print;
        print.strFileName = "/very/long/path/to/a/text/document/that/is/printed.txt";
        print.nLeftMargin = 5;
        WhenModal([c](QWidget *w) {
            auto *form = static_cast<TPrintSelectionDialog *>(w);
            // The record reports no selection, so the box for printing just the selection cannot
            // be used.
            EXPECT_FALSE(form->SelectionBox->isEnabled());
            EXPECT_EQ(form->MarginEdit->text(), "5");
            form->MarginEdit->setText(c.margin);
            QTest::mouseClick(form->OKButton, Qt::LeftButton);
        });
        ASSERT_TRUE(PrintDialog(&app, print));
        // The record started with 5, so an expected 0 proves that unreadable input is stored as 0
        // and does not keep the old margin.
        EXPECT_EQ(print.nLeftMargin, c.expected) << qPrintable(c.margin);
        EXPECT_FALSE(print.bSelection);
    }
    TPrintStruct withSelection;
    // With a selection present the box starts checked. Both boxes are then cleared before Escape,
    // so the record would differ if the form wrote its state back on Cancel.
    withSelection.bSelection = true;
    withSelection.bHeader = true;
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TPrintSelectionDialog *>(w);
        EXPECT_TRUE(form->SelectionBox->isChecked());
        form->SelectionBox->setChecked(false);
        form->HeaderBox->setChecked(false);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_FALSE(PrintDialog(&app, withSelection));
    EXPECT_TRUE(withSelection.bSelection && withSelection.bHeader); // Cancel changes nothing
}

TEST(PrintDialog, SetupChoosesThePrinterOfTheFollowingPrints)
{
    TPrintSelectionDialog form;
    // The caller owns the dialog that CreatePrinterSetup returns, so the unique_ptr deletes it at
    // the end of the test.
    std::unique_ptr<QDialog> setup(form.CreatePrinterSetup());
    // The cast gives null for any other kind of dialog, such as one for the page setup, and the
    // assertion then stops before the pointer is used.
    auto *printer = qobject_cast<QPrintDialog *>(setup.get());
    ASSERT_TRUE(printer) << "a choice of printer, not only of the page";
    // The addresses are compared, not the settings: the dialog must edit the very printer that
    // PrintDialogPrinter() hands out, or a choice made here would be lost to later prints.
    EXPECT_EQ(printer->printer(), &PrintDialogPrinter());
    EXPECT_EQ(printer->windowTitle(), ZentGetResourceString(DlgPrint_PrinterSetupCaption));
    auto *box = printer->findChild<QDialogButtonBox *>();
    ASSERT_TRUE(box && box->button(QDialogButtonBox::Ok));
    // The button carries the program's own text resource instead of Qt's standard text.
    EXPECT_EQ(box->button(QDialogButtonBox::Ok)->text(), ZentGetResourceString(Veltrix_OKButton));
}

// -------------------------------------------------------------- save changes

TEST(SaveModifiedDialog, AnswersYesNoAndCancel)
{
    TFakeApp app;
    // The last argument marks the document as not saved, which is what puts it in the list.
    app.documents.addDoc("a.txt", "/a.txt", false);
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TSaveModifiedDialog *>(w);
        EXPECT_EQ(form->FilesListBox->count(), 1);
        QTest::mouseClick(form->NoButton, Qt::LeftButton);
    });
    EXPECT_EQ(SaveModifiedDialog(&app), mrNo);
    WhenModal([](QWidget *w) { QTest::mouseClick(static_cast<TSaveModifiedDialog *>(w)->YesButton, Qt::LeftButton); });
    EXPECT_EQ(SaveModifiedDialog(&app), mrYes);
    WhenModal([](QWidget *w) { w->close(); }); // the title bar's close button
    EXPECT_EQ(SaveModifiedDialog(&app), mrCancel);
    // Without an application the answer is No and not Cancel, and it comes without a window.
    EXPECT_EQ(SaveModifiedDialog(nullptr), mrNo);
}

// ------------------------------------------------------------ new file, item

TEST(NewFileDialog, OffersTypesWithDescriptionAndRemembersTheView)
{
    {
        // The setting is written in a block of its own, so the registry object is gone before the
        // form is built. Starting from false makes the later click on the small icons button a
        // real change.
        TRegistry reg;
        reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", true);
        reg.WriteBool("FileNewSmallIcons", false);
    }
    TFakeApp app;
    app.documents.addType("Text", ".txt");
    // The type without a description and the type of the project kind are both left out, so one of
    // the three types remains in the list.
    app.documents.addType("NoDescription", ".x", QString());
    app.documents.addType("Project", ".vtproj").f_Kind = GUID::fromString(ProjectDocumentKind);
    {
        TNewFileDialog form;
        form.SetApplicationObject(&app);
        form.show();
        ASSERT_EQ(form.FilesListView->count(), 1);
        EXPECT_EQ(form.FilesListView->item(0)->text(), "Text");
        // OK is enabled without a click on the list, so the form itself has selected the first
        // type. The description panel follows that selection.
        EXPECT_TRUE(form.OKButton->isEnabled());
        EXPECT_EQ(form.DescriptionPanel->Caption(), "A file");
        QTest::mouseClick(form.SmallIconsButton, Qt::LeftButton);
        EXPECT_EQ(form.FilesListView->viewMode(), QListView::ListMode);
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        ASSERT_TRUE(form.Result());
        EXPECT_EQ(form.Result()->FileNewName(), "Text");
    }
    // An application without document types leaves the list empty, so there is nothing to select
    // and OK stays disabled.
    TFakeApp none;
    TNewFileDialog form;
    form.SetApplicationObject(&none);
    form.show();
    // The second form is a new object, so the small icons view can only come from the setting that
    // the first form stored.
    EXPECT_TRUE(form.SmallIcons());
    EXPECT_FALSE(form.OKButton->isEnabled());
}

TEST(NewItemDialog, CreatesSavesAndAddsButNeverOverwritesUnasked)
{
    QTemporaryDir dir;
    // This file stands in the way of the name Motor and is read again at the end to show that its
    // content survived.
    QFile old(dir.path() + "/Motor.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    TFakeProject project;   // before the app: the app's reference to it goes first
    TFakeApp app;
    // The project's path supplies the folder offered as location: the form shows the part before
    // /Car.vtproj.
    project.f_FullName = dir.path() + "/Car.vtproj";
    app.f_ActiveProject = ComPtr<IDispatch>(static_cast<IVTProject *>(&project));
    app.documents.addType("Text", ".txt");
    TNewItemDialog form;
    form.SetApplicationObject(&app);
    form.show();
    EXPECT_EQ(form.LocationEdit->text(), dir.path());
    EXPECT_EQ(form.FilesListView->item(0)->text(), "Text (.txt)");
    {
        // While the recorder exists it takes the message boxes, so the click returns without a
        // window to answer and the request can be examined afterwards.
        TMessageBoxRecorder boxes; // empty name
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].Content, ZentGetResourceString(DlgNewItem_EnterValidName));
    }
    form.NameEdit->setText("Motor");
    {
        TMessageBoxRecorder boxes(mrNo); // the file exists: No keeps the dialog open
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].Type, mtConfirmation);
        EXPECT_TRUE(form.isVisible());
        // No document was asked for, so the check for an existing file comes before the host
        // creates anything.
        EXPECT_TRUE(app.documents.addedKinds.isEmpty());
    }
    form.NameEdit->setText("Gearbox");
    // Nothing records message boxes here: a free name in an existing folder has to go through
    // without a question.
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // The single entry joins the kind of the chosen type and the reserved name with a bar, so both
    // are checked at once.
    ASSERT_EQ(app.documents.addedKinds, QStringList({app.documents.types[0]->f_Kind.toString() + "|reserved-Text"}));
    const auto &doc = *app.documents.docs.back();
    // The saved path may use native separators and is converted before the comparison. The form
    // added the type's .txt to the typed name Gearbox.
    EXPECT_EQ(QDir::fromNativeSeparators(doc.savedAs), dir.path() + "/Gearbox.txt");
    ASSERT_EQ(project.addedItems.size(), 1);
    // Just the end of the entry is compared, which is the kind of project item after the bar.
    EXPECT_TRUE(project.addedItems[0].endsWith(QString("|") + FileProjectItemKind));
    EXPECT_EQ(doc.window.captionUpdates, 1);
    EXPECT_TRUE(form.Result());
    QFile check(dir.path() + "/Motor.txt");
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "keep me");
}

TEST(NewItemDialog, ACancelledSaveClosesTheDocument)
{
    QTemporaryDir dir;
    TFakeProject project;   // before the app: the app's reference to it goes first
    TFakeApp app;
    project.f_FullName = dir.path() + "/Car.vtproj";
    app.f_ActiveProject = ComPtr<IDispatch>(static_cast<IVTProject *>(&project));
    app.documents.addType("Text", ".txt");
    // The document is created but its save reports a cancel, so the form has to undo the creation.
    app.documents.newDocSaveResult = vtSaveCanceled;
    EXPECT_FALSE(AddNewItemDialog(nullptr));
    TFakeApp noProject;
    EXPECT_FALSE(AddNewItemDialog(&noProject)); // not even shown
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TNewItemDialog *>(w);
        form->NameEdit->setText("X");
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    EXPECT_FALSE(AddNewItemDialog(&app));
    // The document is closed without saving changes, so closing it cannot raise another question
    // about a file the user has just declined to save.
    EXPECT_EQ(app.documents.docs.back()->closeMode, int(vtSaveChangesNo));
    EXPECT_TRUE(project.addedItems.isEmpty());
}

// --------------------------------------------------------------- new project

TEST(NewProjectDialog, ListsTemplatesAndAnswersOK)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/Templates/Basic");
    QFile f(dir.path() + "/Templates/Basic/Basic.vtproj");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content of the template file is what the list shows as its name, not the name of the
    // file or folder.
    f.write("Basic project");
    f.close();
    TFakeApp app;
    app.f_ApplicationDataDirectory = dir.path();
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TNewProjectDialog *>(w);
        EXPECT_EQ(form->FilesListView->count(), 1);
        EXPECT_EQ(form->FilesListView->item(0)->text(), "Basic project");
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(NewProjectDialog(&app));
    TFakeApp empty;
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TNewProjectDialog *>(w);
        // Unlike the new file form, this one can be confirmed with an empty list.
        EXPECT_TRUE(form->OKButton->isEnabled());
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(NewProjectDialog(&empty));
    EXPECT_FALSE(NewProjectDialog(nullptr));
}

// --------------------------------------------------------- signal selection

namespace {

// Four signals at fixed indices: Speed 0, Rpm 1, Torque 2 and Brake 3. The categories Engine and
// engine differ just in case, Torque alone has an SPN and Brake has no category, so each filter
// gives a different set of rows.
struct TSignalHost
{
    TFakeApp app;
    TSignalHost()
    {
        // A filter or display mode remembered from another test would change the rows the tests
        // expect.
        TRegistry().DeleteKey("Software\\Zent\\Veltrix\\6.0\\Dialogs\\SignalSelect");
        app.signalList.add("Speed", "Motion");
        app.signalList.add("Rpm", "Engine");
        app.signalList.add("Torque", "engine", 1234);
        app.signalList.add("Brake");
    }
    // The pointer is borrowed from the list, so it is valid while the host lives. Tests compare it
    // to identify a signal regardless of its displayed name.
    IVTSignal *signal(int i) { return app.signalList.items[size_t(i)].get(); }
};

// Reads the rows in displayed order, so one comparison covers the filter, the search and the
// sorting.
QStringList rowsOf(TSignalSelectDialog &form)
{
    QStringList names;
    for (int i = 0; i < form.RowCount(); ++i)
        names << form.RowItem(i)->m_strDisplayName;
    return names;
}

} // namespace

TEST(SignalSelectDialog, FiltersSearchesAndKeepsTheChosenSignal)
{
    TSignalHost host;
    TSignalSelectDialog form;
    form.SetApplication(&host.app);
    // The signal is set before the form is shown. It is Rpm, which the search for 12 below removes
    // from the rows.
    form.SetSignal(host.signal(1));
    form.show();
    QStringList filters;
    for (int i = 0; i < form.FilterComboBox->count(); ++i)
        filters << form.FilterComboBox->itemText(i);
    // The categories come in the order the signals were added. Torque's engine joins the existing
    // Engine entry, so the indices run from 0 for all signals to 3 for the others.
    EXPECT_EQ(filters, QStringList({ZentGetResourceString(DlgSelectSignal_AllSignals), "Motion", "Engine",
                                    ZentGetResourceString(DlgSelectSignal_OtherSignals)}));
    EXPECT_EQ(rowsOf(form), QStringList({"Brake", "Rpm", "Speed", "Torque"}));
    EXPECT_TRUE(form.IsJ1939View());
    EXPECT_TRUE(form.OKButton->isEnabled());
    form.SearchEdit->setText("12");
    // No name contains 12, but Torque's SPN 1234 does.
    EXPECT_EQ(rowsOf(form), QStringList({"Torque"}));
    EXPECT_TRUE(form.IsJ1939View()); // searching keeps the SPN column
    QTest::keyClick(form.SearchEdit, Qt::Key_Escape); // clears the search, stays open
    EXPECT_TRUE(form.SearchEdit->text().isEmpty());
    EXPECT_TRUE(form.isVisible());
    // Rpm was missing from the rows during the search, yet it is still the chosen signal once the
    // search is cleared.
    EXPECT_EQ(form.Signal().get(), host.signal(1));
    form.FilterComboBox->setCurrentIndex(2);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it to
    // make the form rebuild its rows.
    emit form.FilterComboBox->activated(2);
    EXPECT_EQ(rowsOf(form), QStringList({"Rpm", "Torque"})); // the category ignoring case
    form.FilterComboBox->setCurrentIndex(1);
    emit form.FilterComboBox->activated(1);
    // Motion holds just Speed, which has no SPN, so the view changes.
    EXPECT_FALSE(form.IsJ1939View());
    QTest::keyClick(form.ListView, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()); // a second Escape cancels
}

TEST(SignalSelectDialog, MultipleSelectionKeepsTheOrderOfChecking)
{
    TSignalHost host;
    QList<ComPtr<IVTSignal>> chosen;
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TSignalSelectDialog *>(w);
        EXPECT_EQ(form->focusWidget(), form->SearchEdit) << "typed text searches";
        EXPECT_FALSE(form->OKButton->isEnabled());
        // ToggleItemChecked takes a row of the current view, not a signal index: row 3 of the
        // sorted full list is Torque, and row 0 under Motion is Speed.
        form->ToggleItemChecked(3); // Torque
        form->FilterComboBox->setCurrentIndex(1);
        emit form->FilterComboBox->activated(1);
        form->ToggleItemChecked(0); // Speed
        form->FilterComboBox->setCurrentIndex(0);
        emit form->FilterComboBox->activated(0);
        EXPECT_TRUE(form->RowItem(3)->m_bChecked); // still checked in the rebuilt view
        EXPECT_EQ(form->SelectionCountLabel->text(), ZentFormat(DlgSelectSignal_SelectionCountFmt, {2, 4}));
        form->ListView->setCurrentIndex(form->ListView->model()->index(0, 0));
        QTest::keyClick(form->ListView, Qt::Key_Space); // Brake
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    ASSERT_TRUE(SignalsSelectDialog(&host.app, chosen));
    ASSERT_EQ(chosen.size(), 3);
    // Checked as Torque, Speed, Brake, the signals come back as indices 2, 0, 3, neither sorted by
    // name nor in the order of the host's list.
    EXPECT_EQ(chosen[0].get(), host.signal(2));
    EXPECT_EQ(chosen[1].get(), host.signal(0));
    EXPECT_EQ(chosen[2].get(), host.signal(3));
    // The list starts with one entry, so a cancelled dialog that cleared or replaced it would be
    // noticed.
    QList<ComPtr<IVTSignal>> untouched{ComPtr<IVTSignal>(host.signal(0))};
    WhenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(SignalsSelectDialog(&host.app, untouched));
    EXPECT_EQ(untouched.size(), 1);
    ComPtr<IVTSignal> result(host.signal(0));
    SignalSelectDialog(nullptr, nullptr, result);
    EXPECT_EQ(result.get(), host.signal(0)); // untouched without application
}

TEST(SignalSelectDialog, SettingsRoundTripAndOutOfRangeValues)
{
    TSignalHost host;
    {
        TRegistry reg;
        reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\Dialogs\\SignalSelect", true);
        // The filter has four entries, so 99 is cut to the last one, index 3. The position lies
        // off the desktop and has to be moved back as well.
        reg.WriteInteger("FilterMode", 99);
        reg.WriteInteger("SignalDisplayMode", 2);
        reg.WriteInteger("Left", -5000);
        reg.WriteInteger("Top", -5000);
        reg.WriteInteger("Width", 400);
        reg.WriteInteger("Height", 300);
    }
    {
        TSignalSelectDialog form;
        form.SetApplication(&host.app);
        form.show();
        EXPECT_EQ(form.FilterComboBox->currentIndex(), form.FilterComboBox->count() - 1);
        EXPECT_EQ(form.DisplayComboBox->currentIndex(), 2);
        // Display mode 2 shows qualified names, and the last filter leaves Brake, the one signal
        // without a category.
        EXPECT_EQ(rowsOf(form), QStringList({"File.Brake"})); // other signals, qualified names
        EXPECT_GE(form.x(), 0);
        EXPECT_EQ(form.width(), 400);
    }
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Zent\\Veltrix\\6.0\\Dialogs\\SignalSelect"));
    // The key now holds 3 instead of 99, so the form stored the corrected value and the next one
    // starts from a valid filter.
    EXPECT_EQ(reg.ReadInteger("FilterMode"), 3);
    EXPECT_EQ(reg.ReadInteger("SignalDisplayMode"), 2);
    EXPECT_GE(reg.ReadInteger("Left"), 0);
}
