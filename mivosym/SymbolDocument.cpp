#include "mivosym/SymbolDocument.h"

#include "mivosym/CsymCipher.h"
#include "mivosym/MivoSymSettings.h"
#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"
#include "common/SaveFile.h"

#include <QFile>

namespace mivosym {

SymbolDocument::SymbolDocument() = default;

SymbolDocument::~SymbolDocument() {
  if (m_loader.joinable()) m_loader.join();
}

bool SymbolDocument::isEncryptedName(const QString &fileName) {
  return fileName.endsWith(QLatin1String(".csym"), Qt::CaseInsensitive);
}

const QStringList &SymbolDocument::keywords() {
  static const QStringList words = {
      QStringLiteral("formatversion"), QStringLiteral("title"), QStringLiteral("comment"),
      QStringLiteral("muxchar"), QStringLiteral("decimalseparator"), QStringLiteral("floatprecision"),
      QStringLiteral("uniquevariables"), QStringLiteral("canidmask"), QStringLiteral("defaultbrs"),
      QStringLiteral("enums"), QStringLiteral("signals"), QStringLiteral("virtualvars"), QStringLiteral("send"),
      QStringLiteral("receive"), QStringLiteral("sendreceive"), QStringLiteral("keys"), QStringLiteral("id"),
      QStringLiteral("type"), QStringLiteral("standard"), QStringLiteral("extended"), QStringLiteral("j1939"),
      QStringLiteral("fdstandard"), QStringLiteral("fdextended"), QStringLiteral("brs"),
      QStringLiteral("multipacket"), QStringLiteral("matchflags"), QStringLiteral("len"), QStringLiteral("any"),
      QStringLiteral("period"), QStringLiteral("timeout"), QStringLiteral("mininterval"),
      QStringLiteral("displaymode"), QStringLiteral("color"), QStringLiteral("paused"), QStringLiteral("traced"),
      QStringLiteral("repetitions"), QStringLiteral("startdelay"), QStringLiteral("defaultlen"),
      QStringLiteral("defaultdata"), QStringLiteral("mux"), QStringLiteral("var"), QStringLiteral("sig"),
      QStringLiteral("sigref"), QStringLiteral("enum"), QStringLiteral("msgkey"), QStringLiteral("macrokey"),
      QStringLiteral("rtr"), QStringLiteral("bit"), QStringLiteral("char"), QStringLiteral("string"),
      QStringLiteral("signed"), QStringLiteral("unsigned"), QStringLiteral("float"), QStringLiteral("double"),
      QStringLiteral("raw"), QStringLiteral("int"), QStringLiteral("word"), QStringLiteral("long"),
      QStringLiteral("longword"), QStringLiteral("dec"), QStringLiteral("hex"), QStringLiteral("bin"),
      QStringLiteral("true"), QStringLiteral("false")};
  return words;
}

bool SymbolDocument::parse(const QByteArray &utf8) {
  layoutChanged();
  return SymbolFileReader(m_language).read(utf8, m_file, m_error);
}

void SymbolDocument::setFileError(Msg msg, const QString &fileName, const QString &reason) {
  m_error.clear();
  m_error.kind = kindOf(msg);
  m_error.text = mivosym::text(msg, m_language).arg(fileName, reason);
}

bool SymbolDocument::loadFromFile(const QString &fileName) {
  if (fileName.isEmpty() || !loadFinished()) return false;
  // Settings are read here, on the caller's thread; the worker only reads the file and parses.
  QString phrase = isEncryptedName(fileName) ? MivoSymSettings::passPhrase() : QString();
  int language = m_language;
  m_pending = std::make_unique<Pending>();
  m_loadDone = false;
  m_loader = std::thread([this, fileName, phrase, language, pending = m_pending.get()] {
    readFile(fileName, phrase, language, pending->file, pending->error);
    m_loadDone = true;
  });
  return true;
}

void SymbolDocument::readFile(const QString &fileName, const QString &phrase, int language, SymbolFile &file,
                              SymbolError &error) {
  QFile in(fileName);
  if (!in.open(QIODevice::ReadOnly)) {
    error.kind = ErrorKind::File;
    error.text = mivosym::text(Msg::ReadFailed, language).arg(fileName, in.errorString());
    return;
  }
  if (!SymbolFileReader::sizeAllowed(fileName, in.size(), language, error)) return;
  QByteArray data = in.readAll();
  QByteArray plain;
  if (CsymCipher::isEncrypted(data) || !phrase.isEmpty()) {
    if (!CsymCipher::decrypt(data, phrase.isEmpty() ? MivoSymSettings::passPhrase() : phrase, plain)) {
      error.kind = ErrorKind::File;
      error.text = mivosym::text(Msg::DecryptFailed, language);
      return;
    }
    data = plain;
  }
  SymbolFileReader(language).read(data, file, error);
}

bool SymbolDocument::loadFinished() {
  if (!m_loadDone) return false;
  if (m_loader.joinable()) {
    m_loader.join();
    m_file = std::move(m_pending->file);
    layoutChanged();
    m_error = std::move(m_pending->error);
    m_pending.reset();
  }
  return true;
}

bool SymbolDocument::text(QByteArray &utf8) {
  return SymbolFileWriter(m_language).write(m_file, m_file.format, utf8, m_error);
}

bool SymbolDocument::saveToFile(const QString &fileName) {
  QByteArray data;
  if (!text(data)) return false;
  if (isEncryptedName(fileName)) data = CsymCipher::encrypt(data, MivoSymSettings::passPhrase());
  TSaveFile out(fileName);
  if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
    setFileError(Msg::WriteFailed, fileName, out.errorString());
    return false;
  }
  m_error.clear();
  return true;
}

}  // namespace mivosym
