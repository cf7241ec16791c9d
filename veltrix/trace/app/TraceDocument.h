#pragma once
// The trace document type and one open trace. TTraceDocTemplate adds the most recent export
// files of all traces ("ExportMRU", 10 entries); TTraceDocument owns its tracer, maps open,
// save, close and the file-date watch onto it; its window (the trace window kind) is made
// by the window list like every document's.

#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Document.h"
#include "veltrix/trace/TracerPorts.h"

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Tracer.h"

#include <memory>

class TAutoTracer;
class TTracer;

class TTraceDocTemplate final : public TDocTemplate
{
public:
    explicit TTraceDocTemplate(const QString &docString);
    ~TTraceDocTemplate() override;
    TRecentFileList *RecentExportFiles() const { return m_recentExportFiles.get(); }

private:
    std::unique_ptr<TRecentFileList> m_recentExportFiles;
};

class TTraceDocument final : public TDocument, public ITraceDocument
{
    Q_OBJECT

public:
    static constexpr uint64_t SyncSaveLimit = 10000;

    explicit TTraceDocument(TDocuments *collection);
    ~TTraceDocument() override;
    TTracer *Tracer() const { return m_tracer.get(); }

    bool SaveModified() override;
    bool OnSaveDocument(const QString &fileName) override;
    bool CanCloseWindow(QWidget *window) override;
    bool FileDateChanged() const override;
    // The document's own rows followed by its tracer's.
    ComPtr<IVTProperties> GetProperties() override;
    // While the main window saves all modified documents on its way out, saves run at once.
    static void SetClosingAll(bool closing);
    // Whether the last save ran on the save worker.
    bool LastSaveAsync() const { return m_lastSaveAsync; }
    // The file of this trace's last export (as the user chose it, path variables kept).
    QString LastExportFile() const { return m_lastExportFile; }
    void SetLastExportFile(const QString &fileName) { m_lastExportFile = fileName; }
    // The tracer's automation face, made on first use and detached with the document.
    ComPtr<IVTTracer> TracerAutoObject();

    // ---- ITraceDocument ----
    bool IsSaved() const override { return TDocument::IsSaved(); }
    void SetModified() override { SetIsSaved(false); }
    QString FullName() const override { return TDocument::FullName(); }
    QString DisplayName() const override { return Name(); }
    bool SaveAs(const QString &fileName, QString &error) override;
    bool CreateBackup(QString &error) override;
    void RememberFileDate() override { UpdateFileDate(); }
    void LoadSaveFinished(bool load, bool success, bool imported) override;

    // Backups of a trace file kept beside it.
    static constexpr int BackupLimit = 10;

protected:
    void PrepareSave() override;
    bool PostponeClose() override;
    bool LoadDocument(const QString &fileName) override;
    bool StoreDocument(const QString &fileName) override;

private:
    // The tracer's settings went into the project item of its file (when the project has one).
    void settingsChanged();
    void loadSettingsFromProjectItem(const QString &fileName);
    void reportLoadError(const QString &fileName) const;
    void reportSaveError(const QString &target, const QString &written) const;

    std::unique_ptr<TTracer> m_tracer;
    bool m_readingSettings = false;
    bool m_quietSave = false;
    QString m_nameBeforeSave;  // restored when a background save fails
    bool m_lastSaveAsync = false;
    bool m_closeAfterSaving = false;
    QString m_lastExportFile;
    ComPtr<TAutoTracer> m_autoTracer;
};
