#pragma once

#include <QString>

#include <cstdint>

// The running installation as the custom actions see it: its properties and
// its message channel. The host program and the tests each stand in for the
// installer with an implementation of their own.
class ISetupSession
{
public:
    virtual ~ISetupSession() = default;

    // The property's value; empty when it is not set.
    virtual QString GetProperty(const QString &name) = 0;
    virtual void SetProperty(const QString &name, const QString &value) = 0;
    // Posts a message record whose field 0 holds `text`.
    virtual void PostMessage(std::uint32_t type, const QString &text) = 0;
};

// A warning message shown with the error icon.
inline constexpr std::uint32_t kSetupMessageWarningErrorIcon = 0x02000010u;
// A line in the installer's log, shown to nobody: what an action that ends
// with success could not do.
inline constexpr std::uint32_t kSetupMessageInfo = 0x04000000u;
