/*
 * Turns a text into a printable sealed form and back with one key kept in a file. Both directions
 * get the key from loadOrMakeKey, which reads the file on each call, so no key stays in memory
 * between calls. Protect reports key trouble by exception, while Unprotect turns it into a false
 * result.
 */
#include "veltrix/app/ProtectedString.h"

#include "platform/win/ShellFolders.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <sodium.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

const QLatin1String kPrefix("VTP1:");

// Returns the stored key, or makes one, writes it and returns it. A new key is returned only after
// the commit succeeded, since a text sealed with an unsaved key could not be opened later.
QByteArray loadOrMakeKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    const QString fileName = ProtectedString::KeyFileName();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray key = file.readAll();
        // A wrong length raises an error instead of making a new key, because replacing the file
        // would leave every value sealed so far impossible to open.
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        throw std::runtime_error(QStringLiteral("The key file %1 is damaged").arg(fileName).toStdString());
    }
    const QString dir = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QStringLiteral("Cannot create %1").arg(dir).toStdString());
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    TSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(fileName).toStdString());
    // The permissions are narrowed before the key bytes are written.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    if (!out.commit())
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(fileName).toStdString());
    return key;
}

} // namespace

bool ProtectedString::IsProtectedForm(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

QString ProtectedString::KeyFileName()
{
    return platform::ShellFolders::path(platform::ShellFolders::AppData) + QStringLiteral("/Zent/Veltrix/6.0/.protect.key");
}

QString ProtectedString::Protect(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    const QByteArray key = loadOrMakeKey();
    const QByteArray message = plain.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication tag, then the encrypted text. "abc" gives 43
    // bytes, which become 60 Base64 characters and 65 with the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A fresh nonce for each call is required, since one key seals all texts; it also makes two
    // results for the same text differ.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(message.constData()),
                          message.size(), nonce, reinterpret_cast<const unsigned char *>(key.constData()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

bool ProtectedString::Unprotect(const QString &stored, QString *plain)
{
    if (stored.isEmpty()) {
        plain->clear();
        return true;
    }
    if (!stored.startsWith(kPrefix))
        return false;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    const qsizetype minSize = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Checked before the size subtraction below, which would otherwise go negative. Exactly 40
    // bytes passes and stands for an empty message.
    if (box.size() < minSize)
        return false;
    QByteArray key;
    try {
        key = loadOrMakeKey();
    } catch (const std::exception &) {
        return false;
    }
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - minSize, Qt::Uninitialized);
    // The length passed covers tag and encrypted text but not the nonce. On failure *plain keeps
    // its former value.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return false;
    *plain = QString::fromUtf8(message);
    return true;
}
