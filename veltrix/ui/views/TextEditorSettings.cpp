/*
 * Keeps one shared set of editor options that is loaded from the registry on first use and saved
 * when it is let go. Initialize creates and reads it, Cleanup writes and deletes it, and Instance
 * returns null before the first and after the second. Changes reach the program through the single
 * handler that NotifyChanged calls.
 */
#include "veltrix/ui/views/TextEditorSettings.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "veltrix/app/AppSettings.h"

namespace {

TTextEditor *g_editor = nullptr;

// A missing value or one of another type leaves *value alone, so the member's default survives;
// any non-zero integer reads as true.
void readBool(TRegistry &reg, const char *name, bool *value)
{
    const QString n = QLatin1String(name);
    if (reg.ValueExists(n) && reg.GetDataType(n) == TRegDataType::rdInteger)
        *value = reg.ReadInteger(n) != 0;
}

} // namespace

TTextEditor *TTextEditor::Initialize()
{
    if (!g_editor) {
        g_editor = new TTextEditor;
        g_editor->Read();
    }
    return g_editor;
}

// Does nothing without an instance, so a second call is harmless; pointers obtained earlier dangle
// afterwards.
void TTextEditor::Cleanup()
{
    if (!g_editor)
        return;
    g_editor->Write();
    delete g_editor;
    g_editor = nullptr;
}

TTextEditor *TTextEditor::Instance() { return g_editor; }

QString TTextEditor::KeyPath() { return QLatin1String(kRegistryRoot) + QStringLiteral("\\Text Editor"); }

void TTextEditor::Read()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(KeyPath()))
        return;
    readBool(reg, "AutoIndent", &AutoIndent);
    readBool(reg, "BackspaceUnindent", &BackUnindent);
    readBool(reg, "IndentWithTabs", &IndentWithTabs);
    readBool(reg, "FindTextAtCursor", &FindTextAtCursor);
    const QString tabs = QStringLiteral("TabStops");
    // A tab size outside 1..64 would make the editor unusable: ignored.
    if (reg.ValueExists(tabs) && reg.GetDataType(tabs) == TRegDataType::rdInteger) {
        const int v = reg.ReadInteger(tabs);
        if (v >= 1 && v <= 64)
            TabSize = v;
    }
    reg.CloseKey();
}

void TTextEditor::Write() const
{
    // One write of the registry file for the whole group, not one per value.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    TRegistry reg;
    // Passing true creates the key if it does not exist yet, as on a first save.
    if (!reg.OpenKey(KeyPath(), true))
        return;
    reg.WriteBool(QStringLiteral("AutoIndent"), AutoIndent);
    reg.WriteBool(QStringLiteral("BackspaceUnindent"), BackUnindent);
    reg.WriteBool(QStringLiteral("IndentWithTabs"), IndentWithTabs);
    reg.WriteBool(QStringLiteral("FindTextAtCursor"), FindTextAtCursor);
    reg.WriteInteger(QStringLiteral("TabStops"), TabSize);
    reg.CloseKey();
}

// Unlike OvertypeChanged, this also runs the handler.
void TTextEditor::SetOvertype(bool value)
{
    m_overtype = value;
    NotifyChanged();
}

void TTextEditor::NotifyChanged() const
{
    if (m_changed)
        m_changed();
}
