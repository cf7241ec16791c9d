// The values of the options pages whose owners lie above this library (the
// text editor, the message lists, the macro managers, the J1939 settings):
// the dialog reads a copy when it opens and hands it back on OK. The program
// fills the roads to the owners; a page without one shows disabled.
#pragma once

#include <functional>

template <class T> struct TOptionsOwner {
    std::function<T()> read;
    std::function<void(const T &)> write;
    // The owner's own defaults, written at once (the Advanced page's Reset).
    std::function<void()> reset;
    explicit operator bool() const { return read && write; }
};

struct TTextEditorOptions {
    bool autoIndent = true;
    bool backspaceUnindent = false;
    bool indentWithTabs = true;
    bool findTextAtCursor = true;
    int tabStops = 4; // 1 to 100
};

struct TRcvXmtOptions {
    bool rcvShowSymbolComments = true;
    bool autoExpandSymbols = false;
    bool rcvShowSymbolsAndHex = false;
    bool xmtShowSymbolComments = true;
    bool xmtShowSymbolsAndHex = false;
    bool rcvClearListOnReset = true;
    bool rcvClearCountersOnReset = true;
    bool rcvClearTimeDataOnReset = true;
    bool xmtClearCountersOnReset = true;
    bool xmtClearTimeDataOnReset = true;
    bool xmtRescheduleMessagesOnReset = false;
};

struct TMacroOptions {
    // Which managers exist: the reload choice belongs to the VBScript macros,
    // the three flags to the standard macros.
    bool vbsMacros = false;
    bool standardMacros = false;
    int reload = 2; // 0 always, 1 never, 2 ask
    bool autoShowMacroStatus = true;
    bool showTimestamps = true;
    bool checkMaxArguments = true;
};

struct TJ1939Options {
    bool processRequests = true;
    int ctsPacksCount = 255;   // 1 to 255
    int reCTSCount = 3;        // 0 to 100
    int rtsPacksCount = 255;   // 1 to 255
    int retriesCount = 3;      // 0 to 100
    int interpacketTime = 50;  // ms, 0 to 255
};

// The Internet page's news check (the news manager's own values).
struct TNewsOptions {
    bool autoUpdate = true;
    int updateInterval = 7; // days, 1 to 1000
};

// The Advanced page's values of the connections, the transmit scheduler and
// the standard macros; the list refresh stays with the application settings.
struct TAdvancedOptions {
    int waitRcvEventTimeout = 500;    // ms, 10 to 10000
    int maxMsgRead = 1000;            // 100 to 30000
    int transmitSetupTimeDelay = 500; // ms, 0 to 10000
    bool suppressBuslight = false;
    bool useRcvEvent = true;
    bool standardMacros = false; // whether the next value has an owner
    bool saveCompiledMacros = false;
    bool useTransmitMMTimer = false;
    int sendThreadPriority = 3; // 1 lowest to 6 time critical
};
