// TXmtMessages: the list of transmit rows shown in a transmit grid. One
// belongs to the connections (the project's transmit list), each open
// transmit-list document owns another. On top of the message list it hashes
// its rows by identifier, is a transmit source of the scheduler while it
// holds an actively periodic row, answers remote frames and J1939 requests
// for the receive dispatch, finds or adds rows for other parts of the
// program, runs the transmit callbacks and reads and writes the clipboard
// text of rows and the transmit list file.
#pragma once

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/TransmitSource.h"
#include "veltrix/connections/XmtMessagesCallbacks.h"
#include "veltrix/connections/XmtMsg.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class TConnection;
class TMultiplexer;
class TProject;
class TAutoXmtMessages;
class QWidget;

// Tests of UpdateMsg, one bit each.
enum TXmtMatchType : uint32_t {
    mtType = 1, mtLen = 2, mtData = 4, mtSendReason = 8, mtMultiplexer = 16, mtPeriodic = 32, mtSource = 64,
    mtDestination = 128
};
using TXmtMatch = uint32_t;
using TSendReasons = uint32_t;  // one bit per TSendReason

// What other parts of the program (multiplexer sends, signal writes, macros)
// need of a transmit list: a row for a frame, and one send of a frame.
class ITransmitRows
{
public:
    virtual ~ITransmitRows() = default;
    // The row of the frame on the connection (found by the match tests, else added).
    virtual TXmtMsg *FindOrAddRow(TConnection *connection, const TMsgBuff &msg, TXmtMatch match) = 0;
    // Sends the frame once through a row of the list (found by type, length
    // and data, else added) with the reason; failures are reported.
    virtual bool SendOnce(TConnection *connection, const TMsgBuff &msg, TSendReason reason) = 0;
};

class TXmtMessages : public TMsgList, public ITransmitSource, public ITransmitAnswers, public ITransmitRows
{
public:
    static constexpr int HashSlots = 2047;
    // A row that fell further behind than this skips its missed cycles.
    static constexpr uint64_t MaxLatenessMicros = 1000000;

    explicit TXmtMessages(QObject *parent = nullptr);
    ~TXmtMessages() override;

    // ---- slots of the message list ----
    void MessageAdded(TBaseMessage *row) override;
    void MessageRemoved(TBaseMessage *row) override;
    void MessageIdChanging(TBaseMessage *row, uint32_t newId) override;
    void MessageIdChanged(TBaseMessage *row) override;
    void Clearing() override;
    TMsgListColumnTypes GetAllowedSortColumns() const override;
    void ListChanged() override;
    // The list keys, then Ctrl+Up and Ctrl+Down move the selected block.
    bool ProcessKeyDown(TMsgListKey key, int shift) override;
    // The pause box in front of a periodic row's cycle time is a hit area of its own.
    THitTest HitTest(const TBaseMessage &row, TMsgListColumnType column, const QRect &cell,
                     const QPoint &point) const override;
    // Where the pause box sits in a cycle-time cell.
    QRect PauseBoxRect(const QRect &cell) const;
    // Moves the selected rows one display position up or down; the block
    // stays selected and the list leaves any sort order for the user's own.
    // False when the block is at that end already or nothing is selected.
    bool MoveSelectedRows(bool up);

    // ---- look-up and update ----
    // The rows of an identifier, all buses, in insertion order (appended to `out`).
    void GetHashedMsgs(uint32_t id, std::vector<TXmtMsg *> &out) const;
    TXmtMsg *UpdateMsg(TConnection *connection, const TMsgBuff &msg, TXmtMatch match = 0, TSendReasons reasons = 0,
                       TMultiplexer *matchMux = nullptr, int sa = -1, int da = -1);
    void UpdateXmtMsg(TXmtMsg *row);
    TXmtMsg *FindXmtMsg(int bus, const TMsgBuff &msg) const;
    TXmtMsg *FindFirstPeriodicMultiplexer(int bus, TMultiplexer *mux) const;
    // The same for a J1939 symbol's multiplexer, with the row's addresses.
    TXmtMsg *FindFirstPeriodicMultiplexerJ1939(int bus, int sa, int da, TMultiplexer *mux) const;
    bool WriteMsg(TXmtMsg *row);
    void Assign(const TXmtMessages &source);
    // Takes the display settings, the reschedule flag and the sort of another list.
    void CopySettings(const TXmtMessages &source);
    // The list options kept beside the receive list's ("RcvXmt", the "Xmt" values).
    void ReadSettingsFromRegistry();
    void WriteSettingsToRegistry() const;
    TXmtMsg *XmtRow(int index) const { return static_cast<TXmtMsg *>(Row(index)); }
    void SendSelected();
    void ProcessLastError(TXmtMsg *row);

    // ---- answers of the receive dispatch ----
    void AnswerRTR(int bus, uint32_t id, uint16_t dlc, bool extended) override;
    void AnswerJ1939Request(int bus, uint32_t pgn, uint8_t source, uint8_t destination) override;
    bool AnswerRTRSent(int bus, uint32_t id, uint16_t dlc, bool extended);
    bool AnswerJ1939RequestSent(int bus, uint32_t pgn, uint8_t source, uint8_t destination);

    // ---- ITransmitRows ----
    TXmtMsg *FindOrAddRow(TConnection *connection, const TMsgBuff &msg, TXmtMatch match) override;
    bool SendOnce(TConnection *connection, const TMsgBuff &msg, TSendReason reason) override;

    // ---- scheduling ----
    const void *GetNextDueMessage(int bus, uint64_t &due, uint64_t now) override;
    bool SendDueMessage(const void *message, uint64_t now) override;
    // The plain scan of the rows in display order (the reference of the index).
    TXmtMsg *ScanNextDueMessage(int bus, uint64_t &due, uint64_t now) const;
    bool HasActivePeriodicMessages() const;
    void CheckRegisterSource();
    void RemoveSource();
    bool SourceRegistered() const { return m_bSourceRegistered; }
    void PauseAll();
    void ResumeAll();
    void ToggleSelectionPaused();
    bool RescheduleMessagesOnReset() const { return m_rescheduleMessagesOnReset; }
    void SetRescheduleMessagesOnReset(bool v) { m_rescheduleMessagesOnReset = v; }

    // ---- callbacks ----
    TXmtMessagesCallbacks &Callbacks() { return m_callbacks; }

    // ---- automation: IVTTransmitMessagesEx, made on first use ----
    TAutoXmtMessages *TransmitAutoObject();

    // ---- editing through the edit-message dialog ----
    // What the dialog is given and hands back.
    struct TEditRequest {
        bool edit = false;
        TConnection *connection = nullptr;
        TMsgBuff msg;
        uint32_t cycleTimeMs = 0;
        bool paused = false;
        QString comment;
    };
    // Shows the dialog on the request; true on OK. The window module registers it.
    using TEditDialog = std::function<bool(TEditRequest &request)>;
    static void SetEditDialog(TEditDialog dialog);
    static bool HasEditDialog();
    // The dialog on a copy of the row; on OK the row takes the result.
    bool EditMsg(TXmtMsg *row);
    // Whether the variables dialog can edit the row's data: a data frame
    // whose multiplexer has variables.
    static bool CanEditVariables(const TXmtMsg *row);
    // The variables dialog on a copy of the row's data; on OK the row takes
    // it. A row the dialog cannot edit goes to the edit-message dialog.
    bool EditVariables(TXmtMsg *row, QWidget *parent = nullptr);
    // The dialog for a new row; the new row or none when cancelled.
    TXmtMsg *NewMessage();
    // Selects the row across the grid and scrolls it into view.
    void SelectRow(TBaseMessage *row);

    // ---- text forms ----
    // Parses one clipboard text of a row; false rejects it.
    struct TTextMsg {
        TConnection *connection = nullptr;
        bool paused = false;
        uint32_t cycleTimeMs = 0;
        QString comment;
    };
    static bool TextToMsg(const QString &text, TMsgBuff &msg, TTextMsg &out);
    // Adds the accepted lines of a clipboard text; answers the number of rows added.
    int PasteText(const QString &text);

    // ---- transmit list file ----
    bool SaveToFile(const QString &fileName, QString *error = nullptr);
    bool LoadFromFile(const QString &fileName, QString *error = nullptr);
    bool LoadFromText(const QStringList &lines, const QString &creator, const QString &sourceName = QString());
    uint16_t FormatVersion() const { return m_uFormatVersion; }
    void SetFormatVersion(uint16_t v) { m_uFormatVersion = v; }
    int DefaultBus() const { return m_nDefaultBus; }
    void SetDefaultBus(int bus) { m_nDefaultBus = bus; }
    bool Loading() const { return m_fLoading; }
    void SetLoading(bool v) { m_fLoading = v; }

    // ---- owner ----
    // Called when a row or the list changed in a way the owner stores (the
    // document is marked modified, the project item rewritten).
    std::function<void()> m_onModified;
    // Called when the list itself changed (sort, order): a document stores
    // its sort settings in its file item of the project.
    std::function<void()> m_onListChanged;
    bool IsConnectionsList() const { return m_fConnectionsList; }
    void SetIsConnectionsList(bool v) { m_fConnectionsList = v; }
    void Modified();

    // ---- the project's own list in the project (the connections' list only) ----
    // Writes the sort settings and the user-created rows into the project's
    // transmit list item.
    void SaveToProjectItem();
    // Adds the rows of the project's transmit list item.
    void LoadFromProjectItem(TProject *project);
    // A change is written at once: a project is open and neither being
    // opened nor handling its own events, no update or load is running.
    bool CanStoreInProject() const;

    // The symbols' preparation of a row's data before it is sent (J1939
    // counters and checksums, the multiplexer's current data); none until
    // the symbols set it.
    using TMuxBeforeSend = void (*)(TXmtMsg *row, uint64_t now);
    static void SetMultiplexerBeforeSend(TMuxBeforeSend f);
    static TMuxBeforeSend MultiplexerBeforeSend();
    // The bus selection for files without bus column when several
    // connections exist; a negative answer cancels the load. Without one the
    // default bus stays.
    using TSelectBus = std::function<int(TXmtMessages &list)>;
    static void SetSelectBusDialog(TSelectBus select);
    // Name of the owning document for messages; empty for the connections' list.
    QString m_documentName;
    // Reports a row's last send error (output window, tracers).
    static void ReportLastError(TXmtMsg *row);

    // A connection goes: the rows of every list lose it (periodic ones pause).
    static void ConnectionRemoving(TConnection *connection);
    void OnConnectionRemove(TConnection *connection);
    // A set of symbols was activated: rows of the buses that use it find
    // their send symbol again. A set is going: rows that point into it
    // forget symbol and multiplexer before it is freed (every list).
    static void SymbolsActivated(IConnectionSymbols *symbols);
    static void SymbolsDeactivating(IConnectionSymbols *symbols);
    void OnSymbolsActivate(IConnectionSymbols *symbols);
    void OnSymbolsDeactivate(IConnectionSymbols *symbols);
    // A connection changed (its rows take its bus) or got or lost its
    // symbols (the rows of its bus find theirs again, or forget them).
    static void ConnectionChanged(TConnectionEvent event, TConnection *connection);
    void OnConnectionChanged(TConnection *connection);
    void OnConnectionAssignSymbols(TConnection *connection);
    void OnConnectionRemoveSymbols(TConnection *connection);

    // Connections of the list's buses (the program's, or a test's own).
    static TConnection *ConnectionOfBus(int bus);
    static int ConnectionCount();
    static bool IgnoreRTRLength();

private:
    void addHashed(TXmtMsg *row);
    void removeHashed(TXmtMsg *row);
    bool matches(const TXmtMsg &row, const TMsgBuff &msg, int bus, TXmtMatch match, TSendReasons reasons,
                 TMultiplexer *mux, int sa, int da) const;
    void rebuildBusRows(uint64_t now);
    // The stored rows `which` picks find their send symbol again (line
    // layout and rows updated), or forget symbol and multiplexer.
    void recheckSymbols(const std::function<bool(const TBaseMessage &)> &which);
    void forgetSymbols(const std::function<bool(const TBaseMessage &)> &which);
    // After rows were read (file, project): sorted, shown and scheduled.
    void rowsLoaded();

    std::array<std::vector<TXmtMsg *>, HashSlots> m_HashedMsgs;
    uint16_t m_uFormatVersion = 0x0500;
    int m_nDefaultBus = 1;
    bool m_bSourceRegistered = false;
    bool m_fLoading = false;
    bool m_fConnectionsList = false;
    bool m_rescheduleMessagesOnReset = false;
    TXmtMessagesCallbacks m_callbacks;
    // The rows of each bus in display order, rebuilt once per pass (the
    // scheduler's query then walks one bus's rows only).
    std::array<std::vector<TXmtMsg *>, 17> m_busRows;
    uint64_t m_busRowsTime = UINT64_MAX;
    bool m_busRowsValid = false;
    mutable std::vector<TXmtMsg *> m_scratch;
    TAutoXmtMessages *m_xmtAuto = nullptr;
};
