// Secrets in the settings (the proxy password) are stored encrypted with a key
// that only the current user can read, the way the Windows data protection
// service ties a secret to the user's account. The key is made on first use
// in the user's configuration folder with user-only permissions; the stored
// form is "VTP1:" followed by the Base64 of nonce and sealed box (libsodium's
// authenticated secret-key encryption), so a tampered value does not unprotect.
#pragma once

#include <QString>

namespace ProtectedString {
// The protected form of a text; an empty text stays empty. Raises
// std::runtime_error when the key cannot be made or read.
QString Protect(const QString &plain);
// The plain text of a protected form; false when `stored` is not a protected
// form or does not open with this user's key.
bool Unprotect(const QString &stored, QString *plain);
// Whether stored has the protected form, whether or not it opens: such a
// value is never a clear text of an older version.
bool IsProtectedForm(const QString &stored);
// The key file (for tests and for the report of a failure).
QString KeyFileName();
}
