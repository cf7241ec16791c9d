// TProjectSettingsDialog: edits in one modal dialog the settings of the open
// project and its objects. A category tree selects a page; nothing changes
// before OK, and OK writes every page back through the objects' property
// sets. A page whose object cannot be had (its subsystem is not built, or
// there is no project) is disabled and writes nothing.
#pragma once

#include "platform/com/ComPtr.h"

#include <QDialog>

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TJ1939AutoValuesPage;
struct IVTProperties;

// Pages and the numbers callers pass to open one.
enum TProjectSettingsPage : int {
    pspGeneral = 0, pspCAN = 1, pspConnections = 2, pspConnection = 3, pspTracers = 4, pspTracer = 5,
    pspTiming = 7, pspJ1939 = 8, pspJ1939AutoValues = 9
};

// Where the pages read and write: property sets of the project and its
// objects. Each source may be missing, raise (no such object) or answer null;
// its page is then disabled (or, for one node per object, has no nodes).
struct TProjectSettingsSources {
    // "Name", "Description", "PostLoadCommand".
    std::function<ComPtr<IVTProperties>()> project;
    // "ProcessRTR", "IgnoreRTRLength", "AutoReset".
    std::function<ComPtr<IVTProperties>()> connections;
    // One set per connection in list order: "Name", "Enabled", "Protocol"
    // (0 CAN, 1 J1939), "ListenOnly", "ErrorFrames", "NetConnection".
    std::function<QList<ComPtr<IVTProperties>>()> connectionList;
    // One set per tracer of the project (the open tracer's, else its project
    // item's): "Name", "Filter", "BufferType", "BufferSize",
    // "TimestampFormat" (or the older "ShowAbsoluteTime"),
    // "FirstMsgSetsStartTime", "PlaybackRepeat", "PlaybackRepeatCount",
    // "PlaybackRepeatPause".
    std::function<QList<ComPtr<IVTProperties>>()> tracerList;
    // The names of the message filters.
    std::function<QStringList()> filterNames;
    // The memory (kB) a trace buffer of that many messages takes.
    std::function<double(uint32_t)> memoryUsage;
    // The timing-error monitor: "Enabled", "LogFileEnabled", "LogFilePath",
    // "CheckPermanently"; no Timing node without it.
    std::function<ComPtr<IVTProperties>()> timing;
    // Whether the J1939 add-in is loaded and a connection uses J1939.
    std::function<bool()> showJ1939;
    // The connections' J1939 transport settings: "ProcessJ1939Requests",
    // "CTSPacksCount", "ReCTSCount", "RTSPacksCount", "RetriesCount",
    // "InterpacketTime"; without them the J1939 page is disabled with a note.
    // Its "AutoValues" (the auto-value text: "All", "" or SPNs) feeds the
    // auto-values page.
    std::function<ComPtr<IVTProperties>()> j1939;
    // The short and long name of the loaded symbols' signal "spn:<n>" (the
    // auto-values page shows them); none without.
    std::function<bool(int spn, QString *shortName, QString *longName)> j1939Signal;
    // The update bracket of the object behind a set (begin true, then false),
    // around every write of that set on OK, so that the object applies the
    // changes once; the end runs also when a write raised.
    std::function<void(IVTProperties *set, bool begin)> updateBracket;
    // The sources of the running application.
    static TProjectSettingsSources FromApplication();
    // The program adds the sources of parts above this library (tracers,
    // the timing monitor) through this.
    static std::function<void(TProjectSettingsSources &)> &ApplicationSourcesFiller();
};

class TProjectSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TProjectSettingsDialog(TProjectSettingsSources sources, QWidget *parent = nullptr);
    ~TProjectSettingsDialog() override;

    // Shows the dialog on page (−1 keeps the remembered page); true after OK.
    static bool ShowProjectSettingsDialog(const TProjectSettingsSources &sources, int page, QWidget *parent = nullptr);
    // The page shown last (kept while the program runs).
    static int RememberedPage();
    static void SetRememberedPage(int page);
    // The help topic of a page (the table of pages); the dialog's own is 12000.
    static int HelpContextOf(int page);
    // Opens a help topic (the main window sets it); the Help button calls it
    // with the current page's topic.
    static void SetHelpHandler(std::function<void(int context)> handler);
    // The memory label's text for a buffer of that many kB.
    static QString MemoryText(double kiloBytes);

    int CurrentPage() const;
    void SelectPage(int page);
    // Reads every page from the objects.
    void ReadPages();
    // Writes every enabled page back (the OK button).
    void WritePages();
    bool PageEnabled(int page) const;

    // The tree node of a page ("Connections" child index for pages 3 and 5).
    QTreeWidgetItem *Node(int page, int child = -1) const;
    void SelectNode(QTreeWidgetItem *node);
    void Help();

    QLineEdit *NameEdit() const { return m_editName; }
    QLineEdit *DescriptionEdit() const { return m_editDescription; }
    QLineEdit *PostLoadCommandEdit() const { return m_editPostLoad; }
    QCheckBox *ProcessRTRCheck() const { return m_chkProcessRTR; }
    QCheckBox *IgnoreRTRLengthCheck() const { return m_chkIgnoreRTRLength; }
    QCheckBox *AutoResetCheck() const { return m_chkAutoReset; }
    struct TConnectionPage {
        QLineEdit *name = nullptr;
        QCheckBox *enabled = nullptr;
        QComboBox *protocol = nullptr;
        QCheckBox *listenOnly = nullptr;
        QCheckBox *errorFrames = nullptr;
    };
    struct TTracerPage {
        QComboBox *filter = nullptr;
        QComboBox *bufferType = nullptr;
        QLineEdit *bufferSize = nullptr;
        QLabel *memory = nullptr;
        QComboBox *timestamps = nullptr;
        QCheckBox *firstEntry = nullptr;
        QCheckBox *repeat = nullptr;
        QCheckBox *repeatCount = nullptr;
        QLineEdit *repeatCountEdit = nullptr;
        QLineEdit *repeatPause = nullptr;
    };
    struct TTimingPage {
        QCheckBox *enabled = nullptr;
        QCheckBox *logFile = nullptr;
        QLineEdit *path = nullptr;
        QToolButton *browse = nullptr;
        QCheckBox *permanent = nullptr;
    };
    const TConnectionPage &ConnectionPage() const { return m_conn; }
    const TTracerPage &TracerPage() const { return m_trace; }
    const TTimingPage &TimingPage() const { return m_timing; }
    QWidget *J1939Page() const { return m_j1939Page; }
    TJ1939AutoValuesPage *J1939AutoValuesPage() const { return m_autoValuesPage; }

protected:
    void showEvent(QShowEvent *event) override;

    struct TNodeData;

private:
    QWidget *buildGeneralPage();
    QWidget *buildCANPage();
    QWidget *buildHintPage(const QString &hint);
    QWidget *buildConnectionPage();
    QWidget *buildTracerPage();
    QWidget *buildTimingPage();
    QWidget *buildJ1939Page();
    QTreeWidgetItem *addNode(const QString &text, int page, QTreeWidgetItem *parent = nullptr);
    void addPage(int page, QWidget *widget);
    void readConnections();
    void readTracers();
    void readTiming();
    void readJ1939();
    void writeTiming();
    void writeJ1939();
    void showConnection(TNodeData *data);
    void showTracer(TNodeData *data);
    void updateTracerControls();
    void updateMemoryLabel();
    void updateTimingControls();
    TNodeData *selected() const;
    void loadSize();
    void saveSize() const;

    TProjectSettingsSources m_sources;
    ComPtr<IVTProperties> m_projectProps;
    ComPtr<IVTProperties> m_connectionProps;
    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_editName = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QLineEdit *m_editPostLoad = nullptr;
    QCheckBox *m_chkProcessRTR = nullptr;
    QCheckBox *m_chkIgnoreRTRLength = nullptr;
    QCheckBox *m_chkAutoReset = nullptr;
    QWidget *m_generalPage = nullptr;
    QWidget *m_canPage = nullptr;
    QWidget *m_timingPage = nullptr;
    QWidget *m_j1939Page = nullptr;
    TJ1939AutoValuesPage *m_autoValuesPage = nullptr;
    QLabel *m_j1939Note = nullptr;
    QSpinBox *m_j1939Values[5] = {};
    QCheckBox *m_chkProcessRequests = nullptr;
    TConnectionPage m_conn;
    TTracerPage m_trace;
    TTimingPage m_timing;
    ComPtr<IVTProperties> m_timingProps;
    ComPtr<IVTProperties> m_j1939Props;
    QTreeWidgetItem *m_rootConnections = nullptr;
    QTreeWidgetItem *m_rootTracers = nullptr;
    QTreeWidgetItem *m_rootJ1939 = nullptr;
    bool m_bShowJ1939 = false;
    bool m_fFilling = false;
    std::vector<std::unique_ptr<TNodeData>> m_nodeData;
    bool m_sizeLoaded = false;
};
