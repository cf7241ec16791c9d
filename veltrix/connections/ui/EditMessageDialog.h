// TEditMessageDialog: the modal dialog in which the user creates a transmit
// message or edits one. The user picks a bus, then a send symbol of that
// connection with one of its multiplexers or the custom message, and sets
// identifier, type flags, data length, data, cycle time, pause and comment;
// on a J1939 bus the identifier is composed from PGN, priority, source and
// destination. The dialog edits a private message buffer; the caller reads
// the result from its properties after OK. Unreadable input never blocks
// OK: it falls back to the message's values.
#pragma once

#include "busaccess/MsgBuff.h"
#include "veltrix/connections/EditMsgSymbols.h"
#include "veltrix/connections/ui/EditMessageLayout.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QWidget;
class TConnection;

class TEditMessageDialog final : public QDialog
{
    Q_OBJECT

public:
    // `connections` are the buses offered, in order (the program's by default).
    explicit TEditMessageDialog(QWidget *parent = nullptr);
    TEditMessageDialog(const std::vector<TConnection *> &connections, QWidget *parent);
    ~TEditMessageDialog() override;

    TMsgBuff &MsgBuff() { return m_MsgBuff; }
    TConnection *Connection() const { return m_connection; }
    void SetConnection(TConnection *c) { m_connection = c; }
    bool Edit() const { return m_fEdit; }
    void SetEdit(bool v) { m_fEdit = v; }
    uint32_t MillisCycleTime() const { return m_dwCycleTime; }
    void SetMillisCycleTime(uint32_t ms) { m_dwCycleTime = ms; }
    bool Paused() const { return m_fPaused; }
    void SetPaused(bool v) { m_fPaused = v; }
    QString Comment() const { return m_strComment; }
    void SetComment(const QString &s) { m_strComment = s; }
    // The chosen symbol and multiplexer (none for the custom message).
    TSymbol *CurrentSymbol() const;
    TMultiplexer *CurrentMultiplexer() const;

    const TEditMessageControls &Controls() const { return m_ui; }
    // Runs the steps of the first show without a window system round trip.
    void PrepareShow();

    // Every destination address the user confirms becomes the default of
    // later free J1939 messages, for the rest of the program run.
    static uint8_t DefaultDestination();
    static void SetDefaultDestination(uint8_t address);
    // Opens the data editor on the bytes; true with new bytes on OK. The
    // edit-data dialog by default.
    static void SetDataEditor(std::function<bool(QWidget *, QByteArray &)> editor);
    // Shows the help topic of the Help button and F1. None by default.
    static void SetHelpHandler(std::function<void(int context)> handler);
    static constexpr int HelpContext = 10500;
    // Opens the connections dialog; true when a connection was added. None by default.
    static void SetAddConnection(std::function<bool(QWidget *)> add);

    // Makes this dialog the one the transmit lists edit their rows in.
    static void Register();

    // The settings key of the dialog.
    static QString SettingsKey();

    // OK: takes the fields into the properties (the dialog always closes).
    void accept() override;
    // Writes the settings whatever the result.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setTexts();
    void readSettings();
    void writeSettings();
    void fillBusList();
    void formShow();
    void busChanged();
    void addConnection();
    void initUserSource();
    void buildSymbolList();
    void filterSymbols(const QString &text);
    void symbolsListSelected();
    void selectSymbol(int symbol);
    void setupCustomMessage();
    void setupSymbolMessage();
    void setupJ1939Symbol();
    void updateMessageKind();
    void muxSelected(bool byUser);
    void showDataBytes(int length, int selStart, int selLength);
    void showData(int length);
    void dataEditChanged(int index);
    void idChanged();
    void idExit();
    void extendedClicked();
    void rtrClicked();
    void fdClicked(bool byUser);
    void brsClicked();
    void esiClicked();
    void fillDataLengthList();
    void dataLengthExit();
    void j1939DataLengthExit();
    void stepJ1939DataLength(int delta);
    void pgnChanged();
    void pgnExit();
    void priorityExit();
    void sourceExit();
    void destinationExit();
    void hexClicked();
    void j1939OptionClicked();
    void loadEditedMessage();
    void updateSymbolComment();
    void updateDestinationBox();
    void fillAddressBox(QComboBox *box, bool withGlobal);
    void showAddress(QComboBox *box, uint8_t address);
    void showJ1939OptionLabel();
    void closeQuery();
    void editData();
    void runExitOf(QWidget *focused);

    bool isJ1939Page() const;
    const TEditMsgSymbol *symbol() const;
    const TEditMsgMux *mux() const;
    int lengthFromControls() const;
    void showId();
    void showPGN();
    int selStart() const;
    int selLength() const;
    int addressOf(const QComboBox *box) const;

    TEditMessageControls m_ui;
    std::vector<TConnection *> m_connections;
    TMsgBuff m_MsgBuff;
    TConnection *m_connection = nullptr;
    bool m_fEdit = false;
    uint32_t m_dwCycleTime = 0;
    bool m_fPaused = false;
    QString m_strComment;
    // -1 the custom message, -2 none, else an index into m_symbols.
    int m_currentSymbol = -2;
    // An index into the current symbol's multiplexers; -1 the other entry or none.
    int m_currentMux = -1;
    std::vector<TEditMsgSymbol> m_symbols;
    std::vector<int> m_filtered;
    bool m_fJ1939Bus = false;
    uint8_t m_bUserSource = 254;
    bool m_fUserSourceSet = false;
    TJ1939SymbolsOption m_J1939SymbolsOption = soAcronym;
    QString m_strLastConnection;
    bool m_fShowing = false;
    bool m_fShown = false;
    bool m_fUpdating = false;
    bool m_fStoredGeometry = false;
};
