#pragma once

// The part the new-file and new-item dialogs share: the list of the host's
// document types that can create new files, with large or small icons, and
// the description of the selected type.

#include "packages/dialogs/DialogFrame.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/HostPrivate.h"

class QListWidget;
class QToolButton;
class QGridLayout;
class TzentLabel;
class TzentPanel;
class TzentSizeGrip;

class TTemplateListDialog : public TDialogFrame
{
    Q_OBJECT

public:
    TTemplateListDialog(QWidget *parent, int helpContext, bool newItem);

    // Keeps the application and takes the document types from its Documents.
    void SetApplicationObject(IVTApplication *app);
    bool SmallIcons() const { return m_fSmallIcons; }
    void SetSmallIcons(bool small);
    // The type of the selected row, or null.
    ComPtr<IDocTemplate> SelectedType() const;

    TzentLabel *TemplatesLabel = nullptr;
    QListWidget *FilesListView = nullptr;
    TzentPanel *DescriptionPanel = nullptr;
    QToolButton *LargeIconsButton = nullptr;
    QToolButton *SmallIconsButton = nullptr;

protected:
    // Where the subclass adds its rows below the description.
    QGridLayout *ExtraRows() const { return m_extraRows; }
    void FillList();
    virtual void OnSelectionChanged();

    ComPtr<IVTApplication> m_app;
    QList<ComPtr<IDocTemplate>> m_types;
    bool m_fSmallIcons = false;

private:
    bool m_bNewItem;
    QGridLayout *m_extraRows = nullptr;
    int m_standardWidth = 0;   // the width first shown, before a wider icon grid
};
