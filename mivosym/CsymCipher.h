#pragma once
// Encryption of .csym symbol files: XChaCha20-Poly1305 from libsodium with a key derived from
// the pass phrase by Argon2id and a per-file salt. The layout is in docs/symbol-file-format.md.

#include <QByteArray>
#include <QString>

namespace mivosym {

class CsymCipher {
public:
  static const QByteArray kMagic;

  static bool isEncrypted(const QByteArray &data);
  // Seals the plain text; never fails except when the library cannot start (then empty).
  static QByteArray encrypt(const QByteArray &plain, const QString &passPhrase);
  // Opens a sealed text; false for a wrong pass phrase or any change of the data.
  static bool decrypt(const QByteArray &sealed, const QString &passPhrase, QByteArray &plain);
};

}  // namespace mivosym
