#include "veltrix/app/Window.h"

#include "common/automation/AutoForm.h"
#include "common/automation/Properties.h"

#include "common/AfxMessageBox.h"
#include "common/AfxTools.h"
#include "common/Debug.h"
#include "common/IniFile.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AddInDocTemplate.h"
#include "veltrix/app/AddInDocument.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/DocTypeIcons.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/StorageFile.h"
#include "common/WindowContentIntf.h"
#include "common/vtcore/ToolClient.h"
#include "platform/com/ErrorInfo.h"
#include "veltrix/app/WindowData.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/WindowTexts.h"
#include "veltrix/app/Windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace {

TWindow::TControlFactory &controlFactory()
{
    static TWindow::TControlFactory factory;
    return factory;
}

void debugLine(const QString &operation, const QString &text)
{
    TApplication *app = TApplication::Instance();
    if (!app || app->DebugLogEnabled())
        DebugOut(QStringLiteral("Window"), operation, text);
}

// The open project's folder; empty without a project or before it is saved.
// The add-in document type whose documents are of this kind, if any: the
// shown document's own type first, else the program's list of types.
const TAddInDocTemplate *addInTypeOfKind(const QString &kind, const TDocument *shown)
{
    auto matches = [&](const TDocTemplate *t) {
        auto *type = dynamic_cast<const TAddInDocTemplate *>(t);
        return type && type->Kind().compare(kind, Qt::CaseInsensitive) == 0 ? type : nullptr;
    };
    if (const TAddInDocTemplate *own = shown ? matches(shown->Template()) : nullptr)
        return own;
    TDocuments *docs = TDocuments::Instance();
    if (!docs)
        return nullptr;
    for (const auto &t : docs->Templates())
        if (const TAddInDocTemplate *type = matches(t.get()))
            return type;
    return nullptr;
}

QString projectFolder()
{
    TApplication *app = TApplication::Instance();
    return app && app->ActiveProject() ? app->ActiveProject()->path() : QString();
}

bool loadingLayout() { return TWindows::WindowsExist() && TWindows::Instance()->IsLoadingLayout(); }

} // namespace

TWindow::TWindow(QWidget *mainWindow) : QWidget(mainWindow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TWindow::~TWindow()
{
    if (TWindows::WindowsExist()) {
        TWindows *windows = TWindows::Instance();
        if (!windows->IsShuttingDown() && windows->HasWindow(this))
            windows->SaveWindowData(this);
        windows->RemoveAndReleaseWindow(this);
    }
    if (TAppWindows *appWindows = TAppWindows::Instance())
        appWindows->OnDestroyWindow(this);
    if (TApplication *app = TApplication::Instance(); app && app->GetMainWnd())
        app->GetMainWnd()->OnDestroyWindow(this);
    if (m_AutoObject) {
        TAutoWindow *object = m_AutoObject;
        m_AutoObject = nullptr;
        object->Detach();
        object->ObjRelease();
    }
}

void TWindow::SetControlFactory(TControlFactory factory) { controlFactory() = std::move(factory); }

// ---------------------------------------------------------------------------------
// document

TDocument *TWindow::Document() const { return m_document; }

void TWindow::SetDocument(TDocument *doc)
{
    if (doc) {
        if (m_document)
            return;
        m_document = doc;
        m_strType = QStringLiteral("Document");
        UpdateIdent();
        doc->SetActiveWindow(this);
        connect(doc, &TDocument::captionChanged, this, &TWindow::UpdateCaption);
        connect(doc, &TDocument::reloaded, this, &TWindow::OnReload);
        // A window that got its kind first shows the document's name and icon now.
        if (!m_strObjectKind.isEmpty()) {
            UpdateCaption();
            UpdateIcon();
        }
        return;
    }
    if (m_document && m_document->ActiveWindow() == this)
        m_document->SetActiveWindow(nullptr);
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = nullptr;
    m_strType = QStringLiteral("Tool");
}

// ---------------------------------------------------------------------------------
// binding

void TWindow::SetObjectKind(const QString &kind)
{
    if (!m_strObjectKind.isEmpty() || kind.isEmpty())
        return;
    TWindowData *record = nullptr;
    QString typeName;
    const TWindowKindClass *kindClass = TWindowKinds::FindWindowKindClass(kind);
    const bool bound = kindClass ? createAndInitializeForm(*kindClass, &record, &typeName)
                                 : createAndInitializeControl(kind, &record, &typeName);
    if (!bound)
        return;
    m_strObjectKind = kind;
    m_strTypeName = typeName;
    TWindows *windows = TWindows::WindowsExist() ? TWindows::Instance() : nullptr;
    if (windows) {
        if (objectName().isEmpty() || objectName() == QLatin1String("Window"))
            setObjectName(windows->FindUniqueWindowName(typeName));
        windows->Add(this);
    }
    // A tool reaches its frame through this window's automation object (to
    // show itself, for one); it lets go of it when the window releases it.
    if (auto *tool = qobject_cast<TToolClient *>(m_object.data()))
        tool->setHostWindow(ComPtr<IVTWindow>(static_cast<IVTWindow *>(AutoObject())));
    loadAddInDocumentContent(Window_ErrorLoadingFile, true);
    if (record)
        if (auto *persistent = ToolInterface<IPersistentWindow>())
            persistent->OnLoadLayout(record->GetStorageFile().get());
    m_iToolWindow = ToolInterface<IToolWindow>();
    if (m_iToolWindow)
        m_iToolWindow->WindowInitialized();
    UpdateCaption();
    UpdateIcon();
    if (TApplication *app = TApplication::Instance(); app && app->GetMainWnd())
        app->GetMainWnd()->OnInitializeWindow(this);
}

bool TWindow::createAndInitializeForm(const TWindowKindClass &kindClass, TWindowData **record, QString *typeName)
{
    if (m_strIdent.isEmpty() && m_bPersistSizeAndPosition)
        m_strIdent = kindClass.ident;
    if (!loadingLayout() && !m_strIdent.isEmpty() && TWindows::WindowsExist()) {
        *record = TWindows::Instance()->GetWindowData(m_strIdent);
        applyRecord(*record);
    }
    QWidget *form = nullptr;
    try {
        form = kindClass.create ? kindClass.create(this) : nullptr;
    } catch (const ENoDocument &) {
        debugLine(QStringLiteral("CreateAndInitializeVCLForm"),
                  QStringLiteral("No document loaded for %1 window").arg(kindClass.className));
        return false;
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("CreateAndInitializeVCLForm"),
                  QStringLiteral("Exception while creating window %1: %2").arg(kindClass.className, QString::fromUtf8(e.what())));
        return false;
    }
    if (!form)
        return false;
    placeContent(form);
    *typeName = kindClass.className.mid(1);
    if (!acceptContent(form)) {
        debugLine(QStringLiteral("CreateAndInitializeVCLForm"), QStringLiteral("Error while creating VCL form %1").arg(*typeName));
        return false;
    }
    return true;
}

bool TWindow::createAndInitializeControl(const QString &kind, TWindowData **record, QString *typeName)
{
    if (m_strIdent.isEmpty() && m_bPersistSizeAndPosition)
        m_strIdent = kind;
    // An add-in document's kind names no control class: its type's window
    // class shows it. Only a listed kind that no add-in type claims is refused.
    const TAddInDocTemplate *type = addInTypeOfKind(kind, m_document);
    const QString clsid = type && !type->WindowCLSID().isEmpty() ? type->WindowCLSID() : kind;
    if (!type && IsCLSIDOnBlacklist(kind)) {
        const QString text = QStringLiteral("Active X control %1 cannot be created").arg(kind);
        debugLine(QStringLiteral("CreateAndInitializeActiveXControl"), text);
        throw std::runtime_error(text.toStdString());
    }
    if (QUuid::fromString(clsid).isNull()) {
        debugLine(QStringLiteral("CreateAndInitializeActiveXControl"), QStringLiteral("Error, %1 is not a valid GUID").arg(kind));
        return false;
    }
    QWidget *control = nullptr;
    try {
        if (!controlFactory())
            throw std::runtime_error("no control host is installed");
        control = controlFactory()(this, clsid);
        if (!control)
            throw std::runtime_error("the class made no control");
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("CreateAndInitializeActiveXControl"),
                  QStringLiteral("Error while creating control for window %1: %2").arg(objectName(), QString::fromUtf8(e.what())));
        return false;
    }
    if (!loadingLayout() && !m_strIdent.isEmpty() && TWindows::WindowsExist()) {
        *record = TWindows::Instance()->GetWindowData(m_strIdent);
        applyRecord(*record);
    }
    control->setObjectName(QStringLiteral("VTOleControl"));
    control->setFocusPolicy(Qt::TabFocus);
    placeContent(control);
    if (!acceptContent(control)) {
        debugLine(QStringLiteral("CreateAndInitializeActiveXControl"), QStringLiteral("Error while creating tool window %1").arg(kind));
        return false;
    }
    *typeName = CLSIDToName(kind);
    // Windows of documents keep their type's icon; others take the class's.
    if (!m_document)
        if (const QIcon icon = AddInControlHost::ClassIcon(kind); !icon.isNull())
            setWindowIcon(icon);
    return true;
}

// An add-in document's content goes to the control that shows it; the
// document keeps it for saving and reloading. False when the window shows
// no add-in document its content can load. A failed first load closes the
// window's document again.
bool TWindow::loadAddInDocumentContent(const TResStringRec &refusedText, bool closeOnFailure)
{
    auto *doc = qobject_cast<TAddInDocument *>(m_document.data());
    auto *tool = ToolInterface<IVTToolDocument>();
    if (!doc || !tool)
        return false;
    ComPtr<IVTStream> stream = doc->GetVTStream();
    if (!stream)
        return true;
    try {
        SetErrorInfo(0, nullptr);
        if (!tool->OnLoad(stream.get())) {
            // One message: the file and what the add-in said of it (its
            // error information), not a second box of the add-in's own.
            QString detail;
            ComPtr<IErrorInfo> info;
            if (GetErrorInfo(0, info.put()) == S_OK && info)
                info->GetDescription(&detail);
            QString text = doc->FullName();
            if (!detail.isEmpty())
                text += QLatin1Char('\n') + detail;
            // The refusal is the box's main instruction: as a title it is cut.
            AfxMessageBox(ZentGetResourceString(refusedText), text, mtError, MsgButtons({mbOK}));
            // Nothing was loaded: the window does not stay as an empty
            // document, and closing it does not write over the file.
            if (closeOnFailure)
                QTimer::singleShot(0, this, [this] {
                    if (m_document)
                        m_document->Close(scNo);
                });
        }
    } catch (const std::exception &) {
        TApplication::ShowMessage(TMsgKind::Error, QString(), ZentGetResourceString(Window_ErrorReadingData));
    }
    return true;
}

void TWindow::applyRecord(TWindowData *record)
{
    QRect rect;
    if (record && record->GetPosition(&rect))
        m_rectInit = rect;
}

void TWindow::placeContent(QWidget *content)
{
    m_designedSize = content->size();
    content->setParent(this);
    layout()->addWidget(content);
    m_content = content;
    m_object = content;
    // Focusing the window (its activation, a click on its tab) focuses the
    // content; an add-in's form hands the focus on to its active control.
    setFocusProxy(content);
    // A window activated before its content came (a new document's: its
    // frame took the focus) hands the focus on now.
    const QWidget *focus = QApplication::focusWidget();
    for (const QWidget *w = this; focus && w; w = w->parentWidget()) {
        if (w == focus) {
            content->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w))
            break;
    }
    // A content that retitles itself (a language switch) retitles the window and its tab.
    connect(content, &QWidget::windowTitleChanged, this, [this] { UpdateCaption(); });
}

bool TWindow::acceptContent(QWidget *content)
{
    bool accepted = true;
    if (auto *tool = AddInControlHost::Query<IVTToolWindow>(content)) {
        accepted = tool->OnWindowCreate(AutoObject());
        if (accepted) {
            m_strHelpFile = tool->QueryHelpFile();
            m_nHelpContext = tool->QueryHelpContext();
        }
    }
    if (!accepted)
        return false;
    if (!content->windowIcon().isNull())
        setWindowIcon(content->windowIcon());
    if (!loadingLayout() && m_designedSize.isValid() && !m_designedSize.isEmpty())
        resize(m_designedSize);
    if (m_rectInit.isValid())
        setGeometry(m_rectInit);
    return true;
}

bool TWindow::IsCLSIDOnBlacklist(const QString &clsid)
{
    static const char *const blacklist[] = {"{31191CEB-5D42-4D0B-944D-5DC876238C35}", "{2F2A1F0C-D8AE-4431-B845-56AE4626C053}",
                                            "{DFAFFAC0-2F50-428E-824C-B97089CD5F3F}", "{932ED998-1332-415B-A667-F5690CE3A42D}"};
    for (const char *entry : blacklist)
        if (clsid.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TWindow::CLSIDToName(const QString &clsid)
{
    QString name;
    for (QChar c : clsid)
        if (c.isDigit() || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))
            name += c;
    return name;
}

// ---------------------------------------------------------------------------------
// caption, identity

void TWindow::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (QWidget *frame = parentWidget(); frame && frame->property("veltrixWindowFrame").toBool())
        frame->setWindowTitle(caption);
}

QString TWindow::buildDocumentCaption() const
{
    // The document's name, saved or not: tabs and title bars name a document
    // the same way before and after a save or a reopen, and the path stays in
    // the properties. Only a project's file deeper in the project folder (or
    // outside it) says where it lies from there, for two files of one name.
    const QString folder = projectFolder();
    if (m_document->FullName().isEmpty() || folder.isEmpty() || !m_document->IsProjectFile() ||
        m_document->GetIsLocatedInProjectDirectory())
        return m_document->Name();
    QString caption = QDir(folder).relativeFilePath(m_document->FullName());
    AfxAbbreviateName(caption, 40, true);
    return caption;
}

void TWindow::SetOwnIcon(const QIcon &icon)
{
    m_ownIcon = icon;
    setWindowIcon(icon);
}

void TWindow::UpdateIcon()
{
    // Binding the content may have set the page's icon over the own one.
    if (!m_ownIcon.isNull()) {
        setWindowIcon(m_ownIcon);
        return;
    }
    if (!m_document)
        return;
    QIcon icon = m_document->Template() ? m_document->Template()->LoadTypeIcon() : QIcon();
    if (icon.isNull())
        icon = DocTypeIcons::KindIcon(m_document->Kind());
    setWindowIcon(icon);
}

void TWindow::UpdateCaption()
{
    if (m_iToolWindow) {
        const QString caption = m_iToolWindow->GetCaption();
        if (!caption.isEmpty()) {
            SetCaption(caption);
            return;
        }
    }
    if (!m_document) {
        // A window without a document or a caption of its tool (the start
        // page, the receive/transmit window) shows its content's title.
        if (m_content && !m_content->windowTitle().isEmpty())
            SetCaption(m_content->windowTitle());
        return;
    }
    QString caption = buildDocumentCaption();
    if (!m_document->IsSaved())
        caption += QStringLiteral(" *");
    SetCaption(caption);
}

void TWindow::UpdateIdent()
{
    if (!m_document || !m_bPersistSizeAndPosition)
        return;
    QString ident = m_document->FullName();
    const QString folder = projectFolder();
    if (!ident.isEmpty() && !folder.isEmpty())
        ident = QDir(folder).relativeFilePath(ident);
    if (ident.isEmpty())
        ident = m_document->Name();
    m_strIdent = ident;
}

void TWindow::UpdateReadOnly()
{
    if (m_iToolWindow)
        m_iToolWindow->ReadOnlyChanged();
}

void TWindow::OnReload()
{
    // An add-in document reloads through its content stream; the host's own
    // windows read their document again themselves.
    if (!loadAddInDocumentContent(Window_ErrorLoadingDocument, false) && m_iToolWindow)
        m_iToolWindow->Reload();
    UpdateCaption();
}

void TWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_fCenterOverMainWindow) {
        m_fCenterOverMainWindow = false;   // the first show only
        centerOverMainWindow();
    }
}

void TWindow::closeEvent(QCloseEvent *event)
{
    if (!m_document && m_WindowStyle == wsTabbed && AppStateHas(asMainWindowClosing)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TWindow::centerOverMainWindow()
{
    TApplication *app = TApplication::Instance();
    QWidget *main = app && app->GetMainWnd() ? app->GetMainWnd()->Widget() : nullptr;
    // The frame that floats: this window, or the dock frame that holds it.
    QWidget *frame = window();
    if (!main || frame == main || frame->isAncestorOf(main))
        return;
    QRect placed = frame->frameGeometry();
    placed.moveCenter(main->frameGeometry().center());
    frame->move(placed.topLeft());
}

void TWindow::UserActivate()
{
    if (m_iToolWindow)
        m_iToolWindow->UserActivated();
}

// ---------------------------------------------------------------------------------
// style and bounds

namespace {
TWindow::TStyleHandler &styleHandler()
{
    static TWindow::TStyleHandler handler;
    return handler;
}
} // namespace

void TWindow::SetStyleHandler(TStyleHandler handler)
{
    styleHandler() = std::move(handler);
}

void TWindow::SetWindowStyle(int style)
{
    if (style < wsFloating || style > wsTabbed || style == m_WindowStyle)
        return;
    const int old = m_WindowStyle;
    m_WindowStyle = style;
    m_fIsToolWindow = style == wsFloating || style == wsDockable;
    if (style != wsDockable)
        m_strDockedTo.clear();
    if (styleHandler())
        styleHandler()(this, old);
}

QRect TWindow::NormalRect() const
{
    return isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
}

bool TWindow::IsVisible() const
{
    // A window nobody has shown or hidden yet reports the visibility it was
    // restored with, so that a layout written again says the same.
    // A docked or floating tool window is shown and hidden with its frame.
    const QWidget *shown = qobject_cast<const QDockWidget *>(parentWidget()) ? parentWidget() : this;
    return shown->testAttribute(Qt::WA_WState_ExplicitShowHide) ? !shown->isHidden() : m_fInitiallyVisible;
}

// ---------------------------------------------------------------------------------
// closing

int TWindow::CloseWindow(int saveMode)
{
    if (m_document)
        return m_document->Close(saveMode);
    close();
    return 1;
}

void TWindow::ReleaseReferences()
{
    if (auto *tool = ToolInterface<IVTToolWindow>())
        tool->OnWindowDestroy();
    // A tool lets go of what it holds of the program (the properties window
    // of its objects, the project manager of the project).
    if (auto *form = qobject_cast<TToolClient *>(m_object.data()))
        form->releaseReferences();
    else if (auto *client = ToolInterface<IToolClient>())
        client->ReleaseReferences();
    // A counted content form that someone still holds outlives its window's
    // intent: worth a line for whoever hunts the leak.
    if (const auto *form = dynamic_cast<const TAutoForm *>(m_object.data());
        form && form->CountedObject() && form->RefCount() != 1)
        DebugOut(QStringLiteral("Error while releasing VCL Form: Reference count <> 1!"));
    // From here on nobody reaches the content through the window, its file
    // commands and automation object included.
    m_object = nullptr;
    m_iToolWindow = nullptr;
    m_document = nullptr;
}

TAutoWindow *TWindow::AutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = TAutoWindow::create(this);
    return m_AutoObject;
}

void TWindow::AutoObjectGone(TAutoWindow *object)
{
    if (m_AutoObject == object)
        m_AutoObject = nullptr;
}

// ---------------------------------------------------------------------------------
// layout section

namespace {

QString fileNameForLayout(const QString &full)
{
    const QString folder = projectFolder();
    return folder.isEmpty() ? full : QDir(folder).relativeFilePath(full);
}

QString fileNameFromLayout(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    const QString folder = projectFolder();
    return QFileInfo(QDir(folder.isEmpty() ? QDir::currentPath() : folder), stored).absoluteFilePath();
}

void writeRect(TMemIniFile &ini, const QString &section, const char *const keys[4], const QRect &rect)
{
    const int values[4] = {rect.left(), rect.top(), rect.width(), rect.height()};
    for (int i = 0; i < 4; ++i)
        ini.WriteInteger(section, QLatin1String(keys[i]), values[i]);
}

const char *const kBoundsKeys[4] = {"Left", "Top", "Width", "Height"};
const char *const kFloatKeys[4] = {"FloatLeft", "FloatTop", "FloatWidth", "FloatHeight"};

// The rectangle moved and narrowed into the desktop.
QRect clampToDesktop(QRect rect)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return rect;
    const QRect desktop = screen->virtualGeometry();
    rect.setWidth(qMin(rect.width(), desktop.width()));
    rect.setHeight(qMin(rect.height(), desktop.height()));
    if (rect.right() > desktop.right())
        rect.moveRight(desktop.right());
    if (rect.left() < desktop.left())
        rect.moveLeft(desktop.left());
    if (rect.bottom() > desktop.bottom())
        rect.moveBottom(desktop.bottom());
    if (rect.top() < desktop.top())
        rect.moveTop(desktop.top());
    return rect;
}

} // namespace

void TWindow::SaveLayoutToCustomIni(TMemIniFile &ini, const QString &section) const
{
    ini.EraseSection(section);
    ini.WriteString(section, QStringLiteral("Name"), objectName());
    if (!m_strObjectKind.isEmpty())
        ini.WriteString(section, QStringLiteral("ObjectKind"), m_strObjectKind);
    if (m_document && !m_document->FullName().isEmpty())
        ini.WriteString(section, QStringLiteral("FileName"), fileNameForLayout(m_document->FullName()));
    else
        ini.DeleteKey(section, QStringLiteral("FileName"));
    ini.WriteBool(section, QStringLiteral("Visible"), IsVisible());
    const bool docked = m_WindowStyle == wsDockable && IsDocked();
    if (docked) {
        writeRect(ini, section, kBoundsKeys, geometry());
        // Never undocked: the size it has, at least what its content asks for
        // (a window docked hidden was never laid out).
        writeRect(ini, section, kFloatKeys,
                  QRect(QPoint(m_nFloatLeft, m_nFloatTop), UndockSizeOr(size().expandedTo(sizeHint()))));
        // Never floated: no place to float at; it floats where it is docked.
        if (!m_fFloatPositionKnown) {
            ini.DeleteKey(section, QStringLiteral("FloatLeft"));
            ini.DeleteKey(section, QStringLiteral("FloatTop"));
        }
    } else if (m_fIsToolWindow) {
        // A floating window's bounds are its frame's on the screen: its own
        // lie inside the frame, at the frame's corner, and read as 0, 0 they
        // brought the window back over the main window's menu bar.
        const auto *frame = qobject_cast<const QDockWidget *>(parentWidget());
        const QRect floating = frame && frame->isFloating() ? frame->geometry()
                               : isWindow()                 ? geometry()
                                                            : QRect(FloatPosition(), UndockSizeOr(size()));
        writeRect(ini, section, kFloatKeys, floating);
    } else {
        writeRect(ini, section, kBoundsKeys, NormalRect());
    }
    ini.WriteInteger(section, QStringLiteral("Style"), m_WindowStyle);
    if (docked)
        ini.WriteString(section, QStringLiteral("DockedTo"), m_strDockedTo);
    else
        ini.DeleteKey(section, QStringLiteral("DockedTo"));
    if (auto *persistent = ToolInterface<IPersistentWindow>()) {
        ComPtr<IStorageFile> storage(new TStorageFileWrapper(&ini, section));
        persistent->OnSaveLayout(storage.get());
    }
}

QString TWindow::MapAddInDocumentKind(const QString &kind) const
{
    // Layouts of older versions stored add-in documents with the text
    // window's kind; such a window takes the kind of its document's type.
    auto *doc = qobject_cast<TAddInDocument *>(m_document.data());
    if (!doc || !doc->Template() || kind.compare(WindowKind::TextWindow, Qt::CaseInsensitive) != 0)
        return kind;
    return doc->Template()->Kind();
}

bool TWindow::LoadLayoutFromCustomIni(TMemIniFile &ini, QWidget *parentForm, const QString &section)
{
    TApplication *app = TApplication::Instance();
    const QString kind = ini.ReadString(section, QStringLiteral("ObjectKind"), QString());
    if (kind.compare(WindowKind::StartPageWindow, Qt::CaseInsensitive) == 0 && app) {
        if (IMainWindow *main = app->GetMainWnd())
            main->CloseStartPage();
        if (!app->IsProjectOpen() && app->StartAction() == 4)
            return false;
    }

    TWindows *windows = TWindows::WindowsExist() ? TWindows::Instance() : nullptr;
    QString name = ini.ReadString(section, QStringLiteral("Name"), objectName());
    if (windows && (name.isEmpty() || !windows->IsUniqueName(name, this)))
        name = windows->FindUniqueWindowName(name.section(u'_', 1));
    setObjectName(name);

    m_strFileName = fileNameFromLayout(ini.ReadString(section, QStringLiteral("FileName"), QString()));
    if (!m_strFileName.isEmpty() && QFileInfo::exists(m_strFileName) && TDocuments::Instance()) {
        TDocuments *docs = TDocuments::Instance();
        if (TDocument *open = docs->Find(m_strFileName); open && open->ActiveWindow()) {
            debugLine(QStringLiteral("LoadLayoutFromCustomIni"), QStringLiteral("Duplicate document in layout file: %1").arg(m_strFileName));
            return false;
        }
        TDocument *doc = docs->DoFileOpen(m_strFileName, true);
        if (!doc)
            return false;
        SetDocument(doc);
    }

    m_fInitiallyVisible = ini.ReadBool(section, QStringLiteral("Visible"), true);
    const QRect rect(ini.ReadInteger(section, QStringLiteral("Left"), 0), ini.ReadInteger(section, QStringLiteral("Top"), 0),
                     ini.ReadInteger(section, QStringLiteral("Width"), width()),
                     ini.ReadInteger(section, QStringLiteral("Height"), height()));
    m_nFloatLeft = ini.ReadInteger(section, QStringLiteral("FloatLeft"), 0);
    m_nFloatTop = ini.ReadInteger(section, QStringLiteral("FloatTop"), 0);
    m_fFloatPositionKnown = ini.ValueExists(section, QStringLiteral("FloatLeft"));
    m_undockSize = QSize(ini.ReadInteger(section, QStringLiteral("FloatWidth"), width()),
                         ini.ReadInteger(section, QStringLiteral("FloatHeight"), height()));
    // Older files hold -1 for a window that was never undocked.
    m_undockSize = UndockSizeOr(size());
    int style = ini.ReadInteger(section, QStringLiteral("Style"), 0);
    if (style < wsFloating || style > wsTabbed)
        style = wsTabbed;
    if (style == wsTabbed)
        m_rectInit = rect;

    if (!kind.isEmpty()) {
        try {
            SetObjectKind(MapAddInDocumentKind(kind));
        } catch (const std::exception &e) {
            debugLine(QStringLiteral("LoadLayoutFromCustomIni"),
                      QStringLiteral("Exception while setting ObjectKind=%1: %2").arg(kind, QString::fromUtf8(e.what())));
        }
    }
    if (m_strObjectKind.isEmpty()) {
        if (TDocument *doc = m_document) {
            SetDocument(nullptr);
            doc->Close(2);
        }
        return false;
    }
    if (auto *persistent = ToolInterface<IPersistentWindow>()) {
        ComPtr<IStorageFile> storage(new TStorageFileWrapper(&ini, section));
        persistent->OnLoadLayout(storage.get());
        persistent->OnLoadSettings(storage.get());
    }
    // The panel is known before the style is set: setting the style places
    // the window at once, docked into that panel or floating without one.
    const QString dockedTo = ini.ReadString(section, QStringLiteral("DockedTo"), QString());
    if (style == wsDockable && !dockedTo.isEmpty() && !IsDocked()) {
        QWidget *panel = parentForm ? parentForm->findChild<QWidget *>(dockedTo, Qt::FindDirectChildrenOnly) : nullptr;
        if (panel) {
            setGeometry(rect);
            m_strDockedTo = dockedTo;
        } else {
            debugLine(QStringLiteral("LoadLayoutFromCustomIni"), QStringLiteral("No dock panel %1 for %2").arg(dockedTo, name));
        }
    }
    SetWindowStyle(style);
    if (style == wsTabbed)
        setGeometry(rect);
    if (m_fIsToolWindow && !IsDocked()) {
        const QRect floating = clampToDesktop(QRect(QPoint(m_nFloatLeft, m_nFloatTop), m_undockSize));
        m_nFloatLeft = floating.left();
        m_nFloatTop = floating.top();
        setGeometry(floating);
    }
    return true;
}

void TWindow::LoadSettings()
{
    auto *persistent = ToolInterface<IPersistentWindow>();
    if (m_strObjectKind.isEmpty() || loadingLayout() || !persistent)
        return;
    const QString file = TAppWindows::GetLayoutFileName();
    const QString category = file.isEmpty() ? QString() : persistent->GetSettingsCategory();
    if (category.isEmpty())
        return;
    TMemIniFile ini(file);
    ini.Load();
    ComPtr<IStorageFile> storage(new TStorageFileWrapper(&ini, category));
    persistent->OnLoadSettings(storage.get());
}

ComPtr<IVTProperties> TWindow::GetProperties()
{
    TAutoWindow *object = AutoObject();
    TApplication *app = TApplication::Instance();
    // The rows read and write through the window's automation object, so
    // that a change from the properties window takes the automation road.
    auto *set = new TProperties(object, app ? app->AutomationObject() : nullptr, &VTPropertiesTypeLib(), nullptr,
                                objectName(), QStringLiteral("Window"));
    ComPtr<IVTProperties> result(set);
    const QString general = ZentGetResourceString(Window_CategoryGeneral);
    for (const char *name : {"Left", "Top", "Width", "Height"})
        set->Add(object, general, QString::fromLatin1(name), QString::fromLatin1(name), QString(), vtPropertyTypeInteger);
    return result;
}

namespace {
IMainWindow *mainWindow()
{
    TApplication *app = TApplication::Instance();
    return app ? app->GetMainWnd() : nullptr;
}
} // namespace

void TWindow::SetIsActive(bool active)
{
    if (!active) {
        DoDeactivate();
        return;
    }
    IMainWindow *main = mainWindow();
    if (main && main->ActivateListedWindow(this))
        return;
    // A window the main window does not hold is a window of its own.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    DoActivate();
}

bool TWindow::FullScreen() const
{
    IMainWindow *main = mainWindow();
    return main && main->FullScreenWindow() == this;
}

void TWindow::SetFullScreen(bool on)
{
    IMainWindow *main = mainWindow();
    if (!main || on == FullScreen())
        return;
    if (!on)
        main->CancelFullScreenWindow();
    else if (main->FullScreenWindow())
        main->ReplaceFullScreenWindow(this);
    else
        main->SetFullScreenWindow(this);
}

void TWindow::DoActivate()
{
    m_fIsActive = true;
    invalidateDockSite();
}

void TWindow::DoDeactivate()
{
    m_fIsActive = false;
    invalidateDockSite();
}

void TWindow::invalidateDockSite()
{
    // The frame that holds a docked window draws its caption.
    if (IsDocked() && parentWidget())
        parentWidget()->update();
}
