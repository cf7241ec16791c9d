#pragma once

// TBusyCursor: the hourglass for as long as the object lives, back to the
// cursor before it when it goes (also when an exception passes). Nested
// ones stack. Without a GUI application (a test on the core only) it does
// nothing.
class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
    bool m_shown;
};
