/*
 * Seals data under a pass phrase with libsodium and opens it again. A sealed file is an 8-byte
 * magic, a 16-byte salt and a 24-byte nonce, followed by the ciphertext with its tag. The salt and
 * pass phrase give the key, so both directions derive it from the same header bytes. The header is
 * authenticated as additional data: a changed header byte makes decryption fail just as changed
 * ciphertext does.
 */
#include "platform/mivosym/CsymCipher.h"

#include <sodium.h>

namespace mivosym {
namespace {

constexpr qsizetype kSaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kHeaderSize = 8 + kSaltSize + kNonceSize;
static_assert(kSaltSize == 16 && kNonceSize == 24, "layout of docs/symbol-file-format.md");

bool deriveKey(const QString &passPhrase, const unsigned char *salt, unsigned char *key) {
  QByteArray pw = passPhrase.toUtf8();
  // The header does not record these limits or the algorithm, so changing one makes existing files
  // undecryptable.
  bool ok = crypto_pwhash(key, crypto_aead_xchacha20poly1305_ietf_KEYBYTES, pw.constData(),
                          static_cast<unsigned long long>(pw.size()), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
  sodium_memzero(pw.data(), size_t(pw.size()));
  return ok;
}

}  // namespace

const QByteArray CsymCipher::kMagic = QByteArrayLiteral("VTCSYM1\n");

bool CsymCipher::isEncrypted(const QByteArray &data) { return data.startsWith(kMagic); }

QByteArray CsymCipher::encrypt(const QByteArray &plain, const QString &passPhrase) {
  if (sodium_init() < 0) return {};
  QByteArray out(kHeaderSize + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, Qt::Uninitialized);
  auto *o = reinterpret_cast<unsigned char *>(out.data());
  memcpy(o, kMagic.constData(), 8);
  // The salt must be in place before deriveKey() reads it. Fresh values make two encryptions of
  // the same data differ.
  randombytes_buf(o + 8, kSaltSize);
  randombytes_buf(o + 8 + kSaltSize, kNonceSize);
  unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
  if (!deriveKey(passPhrase, o + 8, key)) return {};
  unsigned long long clen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(o + kHeaderSize, &clen,
                                             reinterpret_cast<const unsigned char *>(plain.constData()),
                                             static_cast<unsigned long long>(plain.size()), o, kHeaderSize, nullptr,
                                             o + 8 + kSaltSize, key);
  sodium_memzero(key, sizeof key);
  out.resize(kHeaderSize + qsizetype(clen));
  return out;
}

bool CsymCipher::decrypt(const QByteArray &sealed, const QString &passPhrase, QByteArray &plain) {
  // Cleared first and filled only after the tag has been verified, so a failed call leaves plain
  // empty.
  plain.clear();
  if (sodium_init() < 0 || !isEncrypted(sealed) ||
      sealed.size() < kHeaderSize + qsizetype(crypto_aead_xchacha20poly1305_ietf_ABYTES))
    return false;
  const auto *s = reinterpret_cast<const unsigned char *>(sealed.constData());
  unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
  if (!deriveKey(passPhrase, s + 8, key)) return false;
  QByteArray out(sealed.size() - kHeaderSize, Qt::Uninitialized);
  unsigned long long mlen = 0;
  int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char *>(out.data()), &mlen, nullptr, s + kHeaderSize,
      static_cast<unsigned long long>(sealed.size() - kHeaderSize), s, kHeaderSize, s + 8 + kSaltSize, key);
  sodium_memzero(key, sizeof key);
  if (rc != 0) return false;
  out.resize(qsizetype(mlen));
  plain = out;
  return true;
}

}  // namespace mivosym
