#include "platform/com/COMObjectLoader.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ServerModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TCOMObjectLoader::TCOMObjectLoader(const QString &dllFileName)
{
    const bool bare = !dllFileName.contains(QLatin1Char('/'));
    m_fileName = bare && !dllFileName.isEmpty()
                     ? QDir(QCoreApplication::applicationDirPath()).filePath(dllFileName)
                     : QFileInfo(dllFileName).absoluteFilePath();
}

bool TCOMObjectLoader::GetObjectInterface(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return false;
    *object = nullptr;
    m_lastError.clear();
    DllGetClassObjectFunc entry = ServerModules::classObjectEntry(m_fileName, &m_lastError, &m_notLoaded);
    if (!entry)
        return false;
    ComPtr<IClassFactory> factory;
    HRESULT hr = entry(clsid, IID_IClassFactory, factory.putVoid());
    if (FAILED(hr) || !factory) {
        m_lastError = QStringLiteral("%1 serves no class %2: %3")
                          .arg(m_fileName, clsid.toString(), hresultText(hr));
        return false;
    }
    hr = factory->CreateInstance(nullptr, iid, object);
    if (FAILED(hr) || !*object) {
        *object = nullptr;
        m_lastError = QStringLiteral("Class %1 gave no object with interface %2: %3")
                          .arg(clsid.toString(), iid.toString(), hresultText(hr));
        return false;
    }
    return true;
}
