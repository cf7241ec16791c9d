#include "mivosym/CsymCipher.h"

#include <sodium.h>

namespace mivosym {
namespace {

constexpr qsizetype kSaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
static_assert(kSaltSize == 16 && kNonceSize == 24, "layout of docs/symbol-file-format.md");

bool deriveKey(const QString &passPhrase, const unsigned char *salt, unsigned char *key) {
  QByteArray pw = passPhrase.toUtf8();
  bool ok = crypto_pwhash(key, crypto_aead_xchacha20poly1305_ietf_KEYBYTES, pw.constData(),
                          static_cast<unsigned long long>(pw.size()), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
  sodium_memzero(pw.data(), size_t(pw.size()));
  return ok;
}

}  // namespace

const QByteArray CsymCipher::kMagic = QByteArrayLiteral("VTCSYM1\n");

bool CsymCipher::isEncrypted(const QByteArray &data) { return data.startsWith(kMagic); }

// The sealed bytes (salt, nonce, ciphertext with tag) follow the magic line as base64 in
// lines of 76 characters, so that an encrypted file is a text file like a plain one.
QByteArray CsymCipher::encrypt(const QByteArray &plain, const QString &passPhrase) {
  if (sodium_init() < 0) return {};
  QByteArray body(kSaltSize + kNonceSize + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES,
                  Qt::Uninitialized);
  auto *b = reinterpret_cast<unsigned char *>(body.data());
  randombytes_buf(b, kSaltSize);
  randombytes_buf(b + kSaltSize, kNonceSize);
  QByteArray ad = kMagic + body.left(kSaltSize + kNonceSize);
  unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
  if (!deriveKey(passPhrase, b, key)) return {};
  unsigned long long clen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(b + kSaltSize + kNonceSize, &clen,
                                             reinterpret_cast<const unsigned char *>(plain.constData()),
                                             static_cast<unsigned long long>(plain.size()),
                                             reinterpret_cast<const unsigned char *>(ad.constData()),
                                             static_cast<unsigned long long>(ad.size()), nullptr, b + kSaltSize, key);
  sodium_memzero(key, sizeof key);
  QByteArray b64 = body.toBase64();
  QByteArray out = kMagic;
  out.reserve(kMagic.size() + b64.size() + b64.size() / 76 + 2);
  for (qsizetype i = 0; i < b64.size(); i += 76) {
    out += b64.mid(i, 76);
    out += '\n';
  }
  return out;
}

bool CsymCipher::decrypt(const QByteArray &sealed, const QString &passPhrase, QByteArray &plain) {
  plain.clear();
  if (sodium_init() < 0 || !isEncrypted(sealed)) return false;
  QByteArray b64 = sealed.mid(kMagic.size());
  b64.replace('\n', QByteArray()).replace('\r', QByteArray());
  auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;
  const QByteArray body = *decoded;
  if (body.size() < kSaltSize + kNonceSize + qsizetype(crypto_aead_xchacha20poly1305_ietf_ABYTES)) return false;
  const auto *b = reinterpret_cast<const unsigned char *>(body.constData());
  QByteArray ad = kMagic + body.left(kSaltSize + kNonceSize);
  unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
  if (!deriveKey(passPhrase, b, key)) return false;
  const qsizetype clen = body.size() - kSaltSize - kNonceSize;
  QByteArray out(clen, Qt::Uninitialized);
  unsigned long long mlen = 0;
  int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char *>(out.data()), &mlen, nullptr, b + kSaltSize + kNonceSize,
      static_cast<unsigned long long>(clen), reinterpret_cast<const unsigned char *>(ad.constData()),
      static_cast<unsigned long long>(ad.size()), b + kSaltSize, key);
  sodium_memzero(key, sizeof key);
  if (rc != 0) return false;
  out.resize(qsizetype(mlen));
  plain = out;
  return true;
}

}  // namespace mivosym
