#pragma once

// One editor run over the real symbols library with its document part: the
// message boxes and file dialogs are answered by the test, files live in a
// temporary folder of the test's own.

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "platform/registry/Registry.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/SymEditSettings.h"
#include "symedit/views/GlobalMisc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace symedit::test {

// A 6.0 file: an enum with a range, a signal, a send symbol, a receive range,
// a multiplexed symbol; the signal is placed in two symbols.
inline const char *kFixture60 = R"(FormatVersion=6.0 // Do not edit this line!
Title="Fixture"

{ENUMS}
Enum=Gear
0="Neutral"
1...5="Drive"

{SIGNALS}
Sig=Speed unsigned 16

{SEND}

[Cmd]
ID=10h
Len=8
Var=Torque unsigned 0,16
SigRef=Speed 16

{RECEIVE}

[Range]
ID=100h-10Fh
Len=8
Var=Counter unsigned 0,8
SigRef=Speed 16

[Body]
ID=200h
Mux=Doors 0,8 01h
Len=8
Var=FrontLeft bit 8,1
Mux=Lights 0,8 02h
Len=8
Var=Level unsigned 8,8
)";

struct TDocumentFixture
{
    QTemporaryDir dir;
    TIInterfaceHelper finder{false, QStringLiteral(VELTRIX_MIVOSYM_MODULE)};
    TAppSymbols model;
    std::unique_ptr<TGLMisc> misc;
    TImagesModule images;
    QList<TMessageBoxRequest> boxes;
    QList<int> answers;            // given in turn; then OK or No
    QStringList dialogs;           // "open" / "save:<proposed>"
    QString chosenFile;            // the dialogs' answer; empty cancels
    TMessageBoxPresenter previousBox;
    TOpenSaveFileDialog::TPresenter previousDialog;
    std::unique_ptr<TMainForm> form;
    TDocument *doc = nullptr;

    // language: the one stored before the window starts (0 automatic), as a user's earlier choice.
    explicit TDocumentFixture(int language = 0)
    {
        TRegistry reg;
        reg.DeleteKey(QStringLiteral("\\") + kSymEditRootKey);
        if (language != 0 && reg.OpenKey(kSymEditRootKey + QStringLiteral("\\General"), true))
            reg.WriteInteger(QStringLiteral("Language"), language);
        model.SetLibraryFactory([this](ComPtr<ISymbols> &lib, QString &error) { return finder.GetISymbolsObject(lib, error); });
        misc = std::make_unique<TGLMisc>(&model);
        misc->SetDefaultPath(dir.path() + QLatin1Char('/'));
        previousBox = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r;
            if (!answers.isEmpty())
                return answers.takeFirst();
            return HasButton(r.Buttons, mbOK) ? int(mrOk) : int(mrNo);
        });
        previousDialog = TOpenSaveFileDialog::SetPresenter([this](TOpenSaveFileDialog &d, bool save) {
            dialogs << (save ? QStringLiteral("save:") + d.FileName : QStringLiteral("open"));
            d.FileName = chosenFile;
            return !chosenFile.isEmpty();
        });
        form = std::make_unique<TMainForm>(TSymEditProcess{&finder, &model, nullptr, misc.get(), &images});
        doc = new TDocument(*form);
    }
    ~TDocumentFixture()
    {
        form.reset();
        misc.reset();
        images.ChangeLanguage(9);
        SetMessageBoxPresenter(previousBox);
        TOpenSaveFileDialog::SetPresenter(previousDialog);
    }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QString write(const QString &name, const QByteArray &text) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path(name);
    }
    QString fixture(const QString &name = QStringLiteral("fixture.sym")) const { return write(name, kFixture60); }
    QTreeWidget *tree() const { return form->MainTree(); }
    QStringList rootTexts() const
    {
        QStringList out;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            out << tree()->topLevelItem(i)->text(0);
        return out;
    }
    QTreeWidgetItem *find(const QString &text) const
    {
        const auto items = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.value(0);
    }
    QString lastBox() const { return boxes.isEmpty() ? QString() : boxes.last().Instruction + QLatin1Char('|') + boxes.last().Content; }
};

} // namespace symedit::test
