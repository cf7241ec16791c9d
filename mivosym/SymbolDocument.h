#pragma once
// One symbol file as the library object holds it: the objects, the error item of the last
// load or save, the language of error texts, and the operations on text and files. Loading
// from a file runs on a worker thread; the caller polls loadFinished() and keeps its own
// message loop going meanwhile. Everything else runs on the caller's thread.

#include "mivosym/SymbolError.h"
#include "mivosym/SymbolModel.h"

#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace mivosym {

class SymbolDocument {
public:
  SymbolDocument();
  ~SymbolDocument();
  SymbolDocument(const SymbolDocument &) = delete;
  SymbolDocument &operator=(const SymbolDocument &) = delete;

  SymbolFile &file() { return m_file; }
  const SymbolFile &file() const { return m_file; }
  // Counts the changes that may move items of the lists (adding, clearing, reading): an item
  // object may keep an item's address for as long as the count stays.
  uint64_t layoutGeneration() const { return m_layoutGeneration; }
  void layoutChanged() { ++m_layoutGeneration; }
  const SymbolError &lastError() const { return m_error; }
  int language() const { return m_language; }
  void setLanguage(int language) { m_language = language == kGerman ? kGerman : kEnglish; }

  // Reads the whole text; true without error. The objects are replaced either way.
  bool parse(const QByteArray &utf8);
  // Starts reading a file (.csym files are opened with the configured pass phrase); false when
  // nothing was started (empty name, or a load already running).
  bool loadFromFile(const QString &fileName);
  // True once no load is running; the first call after a load has ended takes its result.
  bool loadFinished();
  // Writes the file in the set format version through a temporary file in the same folder, so
  // a failed save leaves the old file intact. Encrypts for the extension ".csym".
  bool saveToFile(const QString &fileName);
  // The text that saveToFile would write; false (error item set) when the objects cannot be written.
  bool text(QByteArray &utf8);

  static bool isEncryptedName(const QString &fileName);
  // Reads and parses a file on the calling thread (any thread): the work of a load. An
  // encrypted file needs the phrase, which the caller reads from the settings beforehand.
  static void readFile(const QString &fileName, const QString &phrase, int language, SymbolFile &file,
                       SymbolError &error);
  // The keywords of the symbol-file language, for highlighting.
  static const QStringList &keywords();

private:
  struct Pending {
    SymbolFile file;
    SymbolError error;
  };
  void setFileError(Msg msg, const QString &fileName, const QString &reason);

  SymbolFile m_file;
  uint64_t m_layoutGeneration = 0;
  SymbolError m_error;
  int m_language = kEnglish;
  std::thread m_loader;
  std::atomic<bool> m_loadDone{true};
  std::unique_ptr<Pending> m_pending;
};

}  // namespace mivosym
