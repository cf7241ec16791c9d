// Keeps the program's own listener of the open project's events out of a
// change the connections make in the project for themselves (a connection's
// item added or removed with the connection): that listener would act on the
// item again, while the project's other listeners (the project manager, the
// project's automation clients) must hear of it. Main thread only; scopes nest.
#pragma once

class TProjectSinkOff
{
public:
    TProjectSinkOff();
    ~TProjectSinkOff();
    TProjectSinkOff(const TProjectSinkOff &) = delete;
    TProjectSinkOff &operator=(const TProjectSinkOff &) = delete;

    // Whether a scope is open: the program's listener then ignores the event.
    static bool Active();
};
