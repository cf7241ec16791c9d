// TStorageFileWrapper: the one implementation of IStorageFile, over one
// section of a layout file held in memory, or over a list of name=value
// pairs (a remembered closed window). The wrapped object is not owned and
// must outlive the wrapper; callers make one per call and drop it at once.
#pragma once

#include "platform/com/ComObject.h"
#include "common/StorageFileIntf.h"

#include <QStringList>

class TMemIniFile;

class TStorageFileWrapper final : public ComObject<IStorageFile>
{
public:
    TStorageFileWrapper(TMemIniFile *ini, const QString &section);
    explicit TStorageFileWrapper(QStringList *strings);

    HRESULT ReadBool(const QString &name, bool def, bool *value) override;
    HRESULT WriteBool(const QString &name, bool value) override;
    HRESULT ReadInteger(const QString &name, int32_t def, int32_t *value) override;
    HRESULT WriteInteger(const QString &name, int32_t value) override;
    HRESULT ReadString(const QString &name, const QString &def, QString *value) override;
    HRESULT WriteString(const QString &name, const QString &value) override;
    HRESULT ReadSectionInteger(const QString &section, const QString &name, int32_t *value) override;
    HRESULT ReadSectionString(const QString &section, const QString &name, QString *value) override;

private:
    int indexOf(const QString &name) const;
    QString value(const QString &name) const;
    void setValue(const QString &name, const QString &value);

    TMemIniFile *m_ini = nullptr;
    QStringList *m_strings = nullptr;
    QString m_strSection;
};
