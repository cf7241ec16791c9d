// TWindow: the frame of every document view and tool window of the main
// program. It hosts exactly one content (a form from the window-kind table,
// or an add-in control made by CLSID), binds it once, builds caption,
// identity and type, writes and reads its own layout section, and releases
// the content in a fixed order. Floating, docking and tabbing are the
// window list's style handling; this class only keeps the style and the
// bounds that go with it.
#pragma once

#include "veltrix/app/AddInControlHost.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class TDocument;
class TMemIniFile;
class TAutoWindow;
class TWindowData;
struct IVTProperties;
class IToolWindow;
class IPersistentWindow;
struct IVTToolWindow;

// Window styles: 0 not set yet.
enum TWindowStyle : int { wsNone = 0, wsFloating = 1, wsDockable = 2, wsTabbed = 3 };

class TWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TWindow(QWidget *mainWindow = nullptr);
    ~TWindow() override;

    // --- document --------------------------------------------------------------
    TDocument *Document() const;
    // Attaches a document once (later ones are ignored); nil detaches.
    void SetDocument(TDocument *doc);

    // --- content ---------------------------------------------------------------
    QString ObjectKind() const { return m_strObjectKind; }
    // Binds the content once; a failure leaves ObjectKind empty (the caller
    // frees the window). Raises std::runtime_error for a kind that names no
    // control class.
    void SetObjectKind(const QString &kind);
    QWidget *Content() const { return m_content; }
    // The content as an object to talk to: the content until the window
    // released its references, nothing afterwards (the widget stays the
    // window's until it goes).
    QWidget *Object() const { return m_object; }
    QString TypeName() const { return m_strTypeName; }

    // The control host for add-in contents: makes the widget of the class
    // named by clsid, or raises. Without one, no add-in window binds.
    using TControlFactory = std::function<QWidget *(TWindow *owner, const QString &clsid)>;
    static void SetControlFactory(TControlFactory factory);

    static bool IsCLSIDOnBlacklist(const QString &clsid);
    static QString CLSIDToName(const QString &clsid);

    // --- caption, identity, type -------------------------------------------------
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption);
    void UpdateCaption();
    // A document's window shows its type's icon, else its kind's own, unless
    // whoever made the window gave it one of its own (before it is bound).
    void UpdateIcon();
    void SetOwnIcon(const QIcon &icon);
    void UpdateIdent();
    void UpdateReadOnly();
    void OnReload();
    void UserActivate();
    QString Ident() const { return m_strIdent; }
    void SetIdent(const QString &ident) { m_strIdent = ident; }
    QString Type() const { return m_strType; }
    void SetType(const QString &type) { m_strType = type; }
    QString FileName() const { return m_strFileName; }
    // The help of an add-in content (its file and topic); empty and 0 otherwise.
    QString HelpFile() const { return m_strHelpFile; }
    int HelpContext() const { return m_nHelpContext; }

    // --- flags and bounds ----------------------------------------------------
    bool IsSavedInLayout() const { return m_bIsSavedInLayout; }
    void SetIsSavedInLayout(bool value) { m_bIsSavedInLayout = value; }
    bool PersistSizeAndPosition() const { return m_bPersistSizeAndPosition; }
    void SetPersistSizeAndPosition(bool value) { m_bPersistSizeAndPosition = value; }
    bool InitiallyVisible() const { return m_fInitiallyVisible; }
    // Before the style places the window: false keeps its frame hidden.
    void SetInitiallyVisible(bool visible) { m_fInitiallyVisible = visible; }
    // A window that floats on its first show opens centred over the main
    // window, where the user looks, not where the desktop puts new windows.
    bool CenterOverMainWindow() const { return m_fCenterOverMainWindow; }
    void SetCenterOverMainWindow(bool value) { m_fCenterOverMainWindow = value; }
    int WindowImageIndex() const { return m_nWindowImageIndex; }
    void SetWindowImageIndex(int index) { m_nWindowImageIndex = index; }
    int WindowStyle() const { return m_WindowStyle; }
    // Stores the style; moving the frame between containers follows it.
    void SetWindowStyle(int style);
    // The main window moves the frame between its containers (dock frame,
    // MDI child) when the style changes; without one the style is only kept.
    using TStyleHandler = std::function<void(TWindow *window, int oldStyle)>;
    static void SetStyleHandler(TStyleHandler handler);
    bool IsToolWindow() const { return m_fIsToolWindow; }
    // The window is the active one (a tool window while the focus is in it,
    // a tabbed window while it is the active sub-window); a docked window
    // repaints its dock area so that its caption shows the state.
    bool IsActive() const { return m_fIsActive; }
    // Activates the window as a user would, through the main window (full
    // screen handed over from another window, restored, in front); false
    // only runs DoDeactivate.
    void SetIsActive(bool active);
    // The main window's full-screen window is this one; any style may be.
    bool FullScreen() const;
    void SetFullScreen(bool on);
    void DoActivate();
    void DoDeactivate();
    // Name of the dock panel the window is docked to; empty when not docked.
    QString DockedTo() const { return m_strDockedTo; }
    void SetDockedTo(const QString &panel) { m_strDockedTo = panel; }
    bool IsDocked() const { return !m_strDockedTo.isEmpty(); }
    QPoint FloatPosition() const { return {m_nFloatLeft, m_nFloatTop}; }
    // The place the window floated at last (its frame's corner on the
    // screen), from a layout or from the frame as the user moved it; a
    // window that never floated has none.
    bool HasFloatPosition() const { return m_fFloatPositionKnown; }
    void SetFloatPosition(const QPoint &pos)
    {
        m_nFloatLeft = pos.x();
        m_nFloatTop = pos.y();
        m_fFloatPositionKnown = true;
    }
    QSize UndockSize() const { return m_undockSize; }
    // The size after an undock; fallback while none is known (never undocked).
    QSize UndockSizeOr(const QSize &fallback) const { return m_undockSize.width() > 0 && m_undockSize.height() > 0 ? m_undockSize : fallback; }
    void SetUndockSize(const QSize &size) { m_undockSize = size; }
    QRect InitRect() const { return m_rectInit; }
    void OverrideInitRect(const QRect &rect) { m_rectInit = rect; }
    // The window's bounds when it is not maximised.
    QRect NormalRect() const;
    // Shown, or for a window not shown or hidden yet, restored as visible.
    bool IsVisible() const;

    // --- closing -------------------------------------------------------------
    // Save mode 1 yes, 2 no, 3 prompt; answers 1 closed, 2 cancelled.
    int CloseWindow(int saveMode);
    void ReleaseReferences();

    // --- layout --------------------------------------------------------------
    void SaveLayoutToCustomIni(TMemIniFile &ini, const QString &section) const;
    // True when the window was restored and bound; the caller frees it on false.
    bool LoadLayoutFromCustomIni(TMemIniFile &ini, QWidget *parentForm, const QString &section);
    // The kind a layout section binds: an add-in document's window stored
    // with the text window's kind takes its document type's kind.
    QString MapAddInDocumentKind(const QString &kind) const;
    // The content's settings shared by all windows of its kind, from the
    // current layout file (not while a layout loads).
    void LoadSettings();

    // --- automation ----------------------------------------------------------
    TAutoWindow *AutoObject();
    // The window's property set for the properties window: object name the
    // window's name, object type "Window", Left, Top, Width and Height.
    ComPtr<IVTProperties> GetProperties();
    void AutoObjectGone(TAutoWindow *object);

    template <class I>
    I *ToolInterface() const
    {
        return AddInControlHost::Query<I>(m_object.data());
    }

protected:
    void showEvent(QShowEvent *event) override;
    // A tabbed window without a document refuses to close while the program
    // shuts down: the shutdown frees it in its own order.
    void closeEvent(QCloseEvent *event) override;

private:
    void centerOverMainWindow();
    bool createAndInitializeForm(const struct TWindowKindClass &kindClass, TWindowData **record, QString *typeName);
    bool createAndInitializeControl(const QString &kind, TWindowData **record, QString *typeName);
    bool acceptContent(QWidget *content);
    void placeContent(QWidget *content);
    void applyRecord(TWindowData *record);
    // A failed first load closes the window's document again.
    bool loadAddInDocumentContent(const struct TResStringRec &refusedText, bool closeOnFailure);
    void invalidateDockSite();
    QString buildDocumentCaption() const;

    IToolWindow *m_iToolWindow = nullptr;
    bool m_fIsActive = false;
    bool m_fInitiallyVisible = true;
    bool m_fCenterOverMainWindow = false;
    int m_nFloatLeft = 0;
    int m_nFloatTop = 0;
    bool m_fFloatPositionKnown = false;
    QSize m_undockSize;
    int m_WindowStyle = wsNone;
    bool m_fIsToolWindow = false;
    int m_nWindowImageIndex = -1;
    QIcon m_ownIcon;
    bool m_bIsSavedInLayout = true;
    bool m_bPersistSizeAndPosition = true;
    TAutoWindow *m_AutoObject = nullptr;
    QPointer<TDocument> m_document;
    QRect m_rectInit;
    QString m_strIdent;
    QString m_strType = QStringLiteral("Tool");
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_object;
    QString m_strObjectKind;
    QString m_strTypeName;
    QString m_strFileName;
    QString m_strDockedTo;
    QSize m_designedSize;
    QString m_strHelpFile;
    int m_nHelpContext = 0;
};
