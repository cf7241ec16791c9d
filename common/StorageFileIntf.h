// IStorageFile: how window contents read and write their layout and settings
// values without seeing the ini file or list that holds them. Private host
// interface of the main program; every member answers success.
#pragma once

#include "platform/com/Unknown.h"

#include <QString>

struct IStorageFile : IUnknown
{
    virtual HRESULT ReadBool(const QString &name, bool def, bool *value) = 0;
    virtual HRESULT WriteBool(const QString &name, bool value) = 0;
    virtual HRESULT ReadInteger(const QString &name, int32_t def, int32_t *value) = 0;
    virtual HRESULT WriteInteger(const QString &name, int32_t value) = 0;
    virtual HRESULT ReadString(const QString &name, const QString &def, QString *value) = 0;
    virtual HRESULT WriteString(const QString &name, const QString &value) = 0;
    virtual HRESULT ReadSectionInteger(const QString &section, const QString &name, int32_t *value) = 0;
    virtual HRESULT ReadSectionString(const QString &section, const QString &name, QString *value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IStorageFile, IUnknown, "{E45730FB-07D2-44F2-A0E2-CBB28542304A}")
