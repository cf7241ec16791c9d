#pragma once
// The texts a module carries about itself (display name, description, short
// name, version, company, copyright) in its ELF section ".veltrix.info", as
// UTF-8 "key=value" lines. A key may carry a language: "DisplayName[1031]=".
// The host reads the section from the file without loading the module, so a
// module whose dependencies are missing can still be listed by name.
//
// In exactly one source file of the module:
//   VELTRIX_MODULE_INFO("DisplayName=Plotter\nDisplayName[1031]=Plotter\n"
//                       "Description=Plots signals\nFileVersion=6.0.1.0\n")

#include "platform/com/OleException.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#define VELTRIX_MODULE_INFO(text)                                                                  \
    extern "C" __attribute__((used, section(".veltrix.info"), visibility("hidden")))               \
    const char veltrixModuleInfo[] = text "\n"

class EModuleInfoError : public Exception
{
public:
    using Exception::Exception;
};

class TModuleInfo
{
public:
    // The section of the file; an empty info when the file has none. Throws
    // EModuleInfoError naming the file when it cannot be read or is no
    // well-formed ELF file.
    static TModuleInfo FromFile(const QString &fileName);
    static TModuleInfo FromElf(const QByteArray &data, const QString &fileName);
    // "key=value" lines; a line without "=" is skipped.
    static TModuleInfo FromText(const QByteArray &text);

    bool IsEmpty() const { return m_entries.isEmpty(); }
    // The text of a key in a language (1031 German, 1033 English): the entry
    // of that language, else the one of language 0, else the one without a
    // language, else the first of any language; empty when the key is absent.
    QString Text(const QString &key, int language = 1033) const;

private:
    struct Entry {
        QString key;
        int language = -1; // -1: no language given
        QString value;
    };
    QList<Entry> m_entries;
};

// The language that the texts are chosen in for the program's user-interface
// language: its primary language with the default sublanguage.
int ModuleInfoLanguage(bool german);
