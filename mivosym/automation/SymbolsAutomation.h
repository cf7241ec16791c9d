#pragma once
// The automation objects of the symbols library. TSymbols (class Symbols) owns one
// SymbolDocument; every item and collection it hands out is a counted view that names its
// place in the document (symbol, multiplexer, variable index) and keeps the document alive.
// Items survive the object that made them; an item whose place is gone (after Clear or a new
// load) raises an error instead of touching freed memory.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h"
#include "mivosym/SymbolDocument.h"
#include "mivosym/automation/MivoSymIntf.h"

#include <memory>

namespace mivosym {

using DocPtr = std::shared_ptr<SymbolDocument>;

// Makes the one object that the class factory of "Symbols" makes.
ComPtr<ISymbols> createSymbolsObject();

// The item and collection objects that TSymbols hands out again while nobody else holds them
// (their types are the source file's own).
struct SymbolsSpares {
  virtual ~SymbolsSpares() = default;
};

class TSymbols final : public TAutoObjectEx<ISymbols, ISymbolsTools> {
  Q_OBJECT
  Q_CLASSINFO("Interface", "ISymbols")

public:
  TSymbols();
  ~TSymbols() override;

  Q_INVOKABLE void Clear() override;
  Q_INVOKABLE bool Parse(const QString &text) override;
  Q_INVOKABLE bool LoadFromFile(const QString &fileName) override;
  Q_INVOKABLE bool GetLoadFinished() override;
  Q_INVOKABLE bool SaveToFile(const QString &fileName) override;
  Q_INVOKABLE QString GetText() override;
  Q_INVOKABLE void SetLanguage(int32_t language) override;
  Q_INVOKABLE ComPtr<ISymbolsError> GetLastError() override;
  Q_INVOKABLE int32_t GetFormatVersion() override;
  Q_INVOKABLE void SetFormatVersion(int32_t v) override;
  Q_INVOKABLE QString GetTitle() override;
  Q_INVOKABLE void SetTitle(const QString &v) override;
  Q_INVOKABLE QString GetComment() override;
  Q_INVOKABLE void SetComment(const QString &v) override;
  Q_INVOKABLE QString GetMuxChar() override;
  Q_INVOKABLE void SetMuxChar(const QString &v) override;
  Q_INVOKABLE void SetDefaultMuxChar(const QString &v) override;
  Q_INVOKABLE QString GetDecimalSeparator() override;
  Q_INVOKABLE void SetDecimalSeparator(const QString &v) override;
  Q_INVOKABLE bool GetUniqueVariables() override;
  Q_INVOKABLE void SetUniqueVariables(bool v) override;
  Q_INVOKABLE int32_t GetFloatDecimalPlaces() override;
  Q_INVOKABLE void SetFloatDecimalPlaces(int32_t v) override;
  Q_INVOKABLE int32_t GetCANIdMask() override;
  Q_INVOKABLE void SetCANIdMask(int32_t v) override;
  Q_INVOKABLE bool GetDefaultBRS() override;
  Q_INVOKABLE void SetDefaultBRS(bool v) override;
  Q_INVOKABLE int32_t GetSymbolCount() override;
  Q_INVOKABLE ComPtr<ISymbol> GetSymbol(int32_t index) override;
  Q_INVOKABLE ComPtr<ISymbol> AddSymbol() override;
  Q_INVOKABLE ComPtr<IEnums> GetEnums() override;
  Q_INVOKABLE ComPtr<ISignals> GetSignals() override;
  Q_INVOKABLE ComPtr<IVariables> GetVirtualVariables() override;
  Q_INVOKABLE bool GetMessageKey(int32_t key, int32_t &id, int32_t &dlc, int32_t &msgType, int32_t &dataLo,
                                 int32_t &dataHi) override;
  Q_INVOKABLE bool SetMessageKey(int32_t key, int32_t id, int32_t dlc, int32_t msgType, int32_t dataLo,
                                 int32_t dataHi) override;
  Q_INVOKABLE QString GetMacroKey(int32_t key) override;
  Q_INVOKABLE bool SetMacroKey(int32_t key, const QString &macro) override;

  Q_INVOKABLE QString Decrypt(const QString &encryptedText, const QString &passPhrase) override;
  Q_INVOKABLE int32_t GetKeywordCount() override;
  Q_INVOKABLE Variant GetKeyword(int32_t index) override;

private:
  SymbolFile &file() { return m_doc->file(); }
  DocPtr m_doc;
  QString m_defaultMuxChar = QStringLiteral("*");
  std::unique_ptr<SymbolsSpares> m_spares;
};

}  // namespace mivosym
