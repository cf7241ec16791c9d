#include "packages/dialogs/DlgNewFile.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QShowEvent>

namespace {
const char *const SmallIconsValue = "FileNewSmallIcons";
}

TNewFileDialog::TNewFileDialog(QWidget *parent) : TTemplateListDialog(parent, HelpContextId, false)
{
    setObjectName(QStringLiteral("NewFileDialog"));
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(VeltrixGeneralKey)))
        m_fSmallIcons = reg.ReadBoolDef(QString::fromLatin1(SmallIconsValue), false);
    setWindowTitle(ZentGetResourceString(DlgNewFile_Caption));
    TemplatesLabel->setText(ZentGetResourceString(DlgNewFile_Templates));
    resize(386, 345);
}

TNewFileDialog::~TNewFileDialog()
{
    // Written only into an existing key: the host's settings make it.
    try {
        TRegistry reg;
        if (reg.KeyExists(QString::fromLatin1(VeltrixGeneralKey)) && reg.OpenKey(QString::fromLatin1(VeltrixGeneralKey), false))
            reg.WriteBool(QString::fromLatin1(SmallIconsValue), m_fSmallIcons);
    } catch (const ERegistryException &) {
    }
}

void TNewFileDialog::showEvent(QShowEvent *event)
{
    TTemplateListDialog::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] { FillList(); });
}

void TNewFileDialog::OnSelectionChanged()
{
    TTemplateListDialog::OnSelectionChanged();
    OKButton->setEnabled(bool(SelectedType()));
}

void TNewFileDialog::accept()
{
    m_result = SelectedType();
    if (m_result)
        TTemplateListDialog::accept();
}

ComPtr<IDocTemplate> NewFileDialog(IVTApplication *app)
{
    if (!app)
        return {};
    TNewFileDialog form(QApplication::activeWindow());
    form.SetApplicationObject(app);
    return ExecPackageDialog(form) == QDialog::Accepted ? form.Result() : ComPtr<IDocTemplate>();
}
