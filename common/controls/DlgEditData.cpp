#include "common/controls/DlgEditData.h"

#include "common/AfxMessageBox.h"
#include "common/DataBuff.h"
#include "common/controls/ControlsTexts.h"
#include "common/controls/DataFile.h"
#include "common/controls/HexEditor.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentSizeGrip.h"
#include "platform/registry/Registry.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlsTexts;

const char *const TEditDataDialog::SettingsKey = "Software\\Zent\\Mivo Symbol Editor\\6.0\\Dialogs\\EditData";

TEditDataDialog::TEditDataDialog(QWidget *owner) : QDialog(owner)
{
    Register();
    buildForm();
    UpdateTexts();
    m_listener = std::make_unique<TzentLocalizerListener>([this] { UpdateTexts(); });
    readSettings();
}

TEditDataDialog::~TEditDataDialog() { writeSettings(); }

void TEditDataDialog::buildForm()
{
    setObjectName(QStringLiteral("EditDataDialog"));
    setMinimumSize(320, 180);
    resize(378, 369);
    setSizeGripEnabled(false); // the dialog has its own grip

    auto *toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(16, 16));
    auto makeButton = [&](QStyle::StandardPixmap icon, auto slot) {
        auto *b = new QToolButton(toolBar);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        toolBar->addWidget(b);
        return b;
    };
    m_loadButton = makeButton(QStyle::SP_DialogOpenButton, &TEditDataDialog::loadCommand);
    m_saveButton = makeButton(QStyle::SP_DialogSaveButton, &TEditDataDialog::saveCommand);
    toolBar->addSeparator();
    m_clearButton = makeButton(QStyle::SP_DialogResetButton, &TEditDataDialog::ClearData);

    m_hexEditor = new THexEditor(this);
    m_hexEditor->setObjectName(QStringLiteral("HexEditor"));
    m_hexEditor->setContextMenuPolicy(Qt::CustomContextMenu);

    m_popupMenu = new QMenu(this);
    m_loadAction = m_popupMenu->addAction(QString(), this, &TEditDataDialog::loadCommand);
    m_saveAction = m_popupMenu->addAction(QString(), this, &TEditDataDialog::saveCommand);
    m_clearAction = m_popupMenu->addAction(QString(), this, &TEditDataDialog::ClearData);
    m_popupMenu->addSeparator();
    m_rowMenu = m_popupMenu->addMenu(QString());
    m_columnMenu = m_popupMenu->addMenu(QString());
    m_rowGroup = new QActionGroup(this);
    m_columnGroup = new QActionGroup(this);
    for (int n : {8, 10, 16}) {
        QAction *a = m_rowMenu->addAction(QString::number(n), this, [this, n] { m_hexEditor->SetBytesPerRow(n); });
        a->setCheckable(true);
        a->setData(n);
        m_rowGroup->addAction(a);
    }
    for (int n : {1, 2, 4}) {
        QAction *a = m_columnMenu->addAction(QString::number(n), this, [this, n] { m_hexEditor->SetBytesPerColumn(n); });
        a->setCheckable(true);
        a->setData(n);
        m_columnGroup->addAction(a);
    }
    connect(m_popupMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *a : m_rowGroup->actions())
            a->setChecked(a->data().toInt() == m_hexEditor->BytesPerRow());
        for (QAction *a : m_columnGroup->actions())
            a->setChecked(a->data().toInt() == m_hexEditor->BytesPerColumn());
    });
    connect(m_hexEditor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popupMenu->popup(m_hexEditor->mapToGlobal(at)); });

    m_sizeLabel = new QLabel(this);
    m_okButton = new QPushButton(this);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_helpButton = new QPushButton(this);
    m_helpButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    connect(m_okButton, &QPushButton::clicked, this, &TEditDataDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &TEditDataDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &TEditDataDialog::ShowHelp);
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &TEditDataDialog::ShowHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sizeLabel);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_helpButton);
    buttons->addSpacing(8); // room for the size grip

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 8);
    layout->addWidget(toolBar);
    layout->addWidget(m_hexEditor, 1);
    layout->addLayout(buttons);
    m_sizeGrip = new TzentSizeGrip(this);
}

void TEditDataDialog::UpdateTexts()
{
    setWindowTitle(ZentGetResourceString(DlgEditData_Caption));
    const struct {
        QToolButton *button;
        const TResStringRec &hint;
    } tools[] = {{m_loadButton, DlgEditData_LoadButtonHint},
                 {m_saveButton, DlgEditData_SaveButtonHint},
                 {m_clearButton, DlgEditData_ClearButtonHint}};
    for (const auto &t : tools) {
        const QString hint = ZentGetResourceString(t.hint);
        t.button->setToolTip(ShortHint(hint));
        t.button->setStatusTip(LongHint(hint));
    }
    m_loadAction->setText(ZentGetResourceString(DlgEditData_MenuLoadFromFile));
    m_saveAction->setText(ZentGetResourceString(DlgEditData_MenuSaveToFile));
    m_clearAction->setText(ZentGetResourceString(DlgEditData_MenuClearAllData));
    m_rowMenu->setTitle(ZentGetResourceString(DlgEditData_MenuBytesPerRow));
    m_columnMenu->setTitle(ZentGetResourceString(DlgEditData_MenuBytesPerColumn));
    m_okButton->setText(ZentGetResourceString(Dlg_Button_Ok));
    m_cancelButton->setText(ZentGetResourceString(Dlg_Button_Cancel));
    m_helpButton->setText(ZentGetResourceString(Dlg_Button_Help));
    showBytes();
}

void TEditDataDialog::showBytes()
{
    m_sizeLabel->setText(ZentFormat(DlgEditData_ByteCountFmt, {int(m_hexEditor->DataSize())}));
}

// ---- value ------------------------------------------------------------------

void TEditDataDialog::setValue(const QVariant &value, int maxBitCount)
{
    if (value.metaType().id() != QMetaType::QString)
        return;
    if (!m_data)
        m_data = std::make_unique<TDynamicDataBuff>();
    const QString text = value.toString();
    qsizetype size = text.size() / 2;
    if (text.isEmpty() && maxBitCount > 0)
        size = maxBitCount / 8;
    m_data->SetSize(std::uint16_t(qMin<qsizetype>(size, 0xFFFF)));
    m_data->SetAsString(text);
}

void TEditDataDialog::SetDataValue(const QVariant &value, int maxBitCount) { setValue(value, maxBitCount); }

QVariant TEditDataDialog::DataValue() const { return m_data ? m_data->GetAsRawString() : QString(); }

void TEditDataDialog::SetData(const TDataBuff &data) { m_data = data.Clone(); }

void TEditDataDialog::showEvent(QShowEvent *event)
{
    if (m_data && m_data->Size() > 0 && m_hexEditor->DataSize() == 0) {
        QByteArray bytes(m_data->Size(), '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(m_data->GetData8(i));
        m_hexEditor->SetData(bytes);
        m_hexEditor->ClearSelection();
        m_hexEditor->SetNoSizeChange(true);
    }
    showBytes();
    if (!m_placed && parentWidget() && !m_placed) {
        // No stored size: centred on the owner.
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    m_placed = true;
    QDialog::showEvent(event);
    m_hexEditor->setFocus();
}

void TEditDataDialog::accept()
{
    if (m_data && m_hexEditor->DataSize() == m_data->Size())
        for (int i = 0; i < m_data->Size(); ++i)
            m_data->SetData8(i, m_hexEditor->Byte(i));
    QDialog::accept();
}

// ---- commands ---------------------------------------------------------------

bool TEditDataDialog::LoadFromFile(const QString &fileName)
{
    QByteArray content;
    QString error;
    if (!DataFile::Read(fileName, content, error)) {
        showError(error);
        return false;
    }
    if (content.isEmpty())
        return true; // an empty file changes nothing
    // The size stays: a shorter file leaves zeros behind its end, a longer
    // one gives only its first bytes.
    const int size = m_hexEditor->DataSize();
    for (int i = 0; i < size; ++i)
        m_hexEditor->SetByte(i, i < content.size() ? quint8(content.at(i)) : 0);
    return true;
}

bool TEditDataDialog::SaveToFile(const QString &fileName) const
{
    // A failed save leaves the old file intact.
    QString error;
    if (!DataFile::Write(fileName, m_hexEditor->Data(), error)) {
        showError(error);
        return false;
    }
    return true;
}

void TEditDataDialog::ClearData() { m_hexEditor->ZeroAll(); }

void TEditDataDialog::loadCommand()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Filter = ZentGetResourceString(DlgEditData_FileFilter);
    dialog.Options |= osMustExist;
    if (dialog.DoFileOpen())
        LoadFromFile(dialog.FileName);
}

void TEditDataDialog::saveCommand()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Filter = ZentGetResourceString(DlgEditData_FileFilter);
    dialog.Options |= osOverwritePrompt;
    if (dialog.DoFileSave())
        SaveToFile(dialog.FileName);
}

void TEditDataDialog::showError(const QString &text) const
{
    AfxMessageBox(text, mtError, MsgButtons({mbOK}));
}

// ---- settings ---------------------------------------------------------------

QRect TEditDataDialog::FitIntoDesktop(const QRect &stored, const QRect &desktop)
{
    QRect r = stored;
    if (r.left() < desktop.left())
        r.moveLeft(desktop.left());
    if (r.right() > desktop.right())
        r.moveRight(desktop.right());
    if (r.top() < desktop.top())
        r.moveTop(desktop.top());
    if (r.bottom() > desktop.bottom())
        r.moveBottom(desktop.bottom());
    // The left and top edges win when the rectangle is larger than the desktop.
    if (r.left() < desktop.left())
        r.moveLeft(desktop.left());
    if (r.top() < desktop.top())
        r.moveTop(desktop.top());
    return r;
}

void TEditDataDialog::readSettings()
{
    try {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(QString::fromLatin1(SettingsKey)))
            return;
        if (reg.ValueExists("BytesPerColumn"))
            m_hexEditor->SetBytesPerColumn(reg.ReadIntegerDef("BytesPerColumn", 1));
        if (reg.ValueExists("BytesPerRow"))
            m_hexEditor->SetBytesPerRow(reg.ReadIntegerDef("BytesPerRow", 8));
        if (!reg.ValueExists("Width") || !reg.ValueExists("Height"))
            return;
        const QRect stored(reg.ReadIntegerDef("Left", 0), reg.ReadIntegerDef("Top", 0),
                           qMax(minimumWidth(), reg.ReadIntegerDef("Width", width())),
                           qMax(minimumHeight(), reg.ReadIntegerDef("Height", height())));
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect desktop = screen ? screen->availableVirtualGeometry() : stored;
        setGeometry(FitIntoDesktop(stored, desktop));
        m_placed = true;
    } catch (const std::exception &) {
        // Unreadable settings: the dialog opens with its defaults.
    }
}

void TEditDataDialog::writeSettings() const
{
    try {
        TRegistry reg;
        if (!reg.OpenKey(QString::fromLatin1(SettingsKey), true))
            return;
        const QRect g = geometry();
        reg.WriteInteger("Left", g.left());
        reg.WriteInteger("Top", g.top());
        reg.WriteInteger("Width", g.width());
        reg.WriteInteger("Height", g.height());
        reg.WriteInteger("BytesPerColumn", m_hexEditor->BytesPerColumn());
        reg.WriteInteger("BytesPerRow", m_hexEditor->BytesPerRow());
    } catch (const std::exception &) {
        // Settings that cannot be written cost only the remembered layout.
    }
}

namespace {
std::function<void(int)> &helpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

void TEditDataDialog::SetHelpHandler(std::function<void(int)> handler) { helpHandler() = std::move(handler); }

void TEditDataDialog::ShowHelp()
{
    emit HelpRequested(HelpContext);
    if (helpHandler())
        helpHandler()(HelpContext);
}

bool EditDataBytes(QWidget *owner, QVariant &value, int maxBitCount, const std::function<void(int)> &help)
{
    TEditDataDialog dialog(owner);
    dialog.SetDataValue(value, maxBitCount);
    if (help)
        QObject::connect(&dialog, &TEditDataDialog::HelpRequested, &dialog, help);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.DataValue();
    return true;
}
