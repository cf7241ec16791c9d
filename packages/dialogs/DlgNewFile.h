#pragma once

// The new-file dialog: the document type of an untitled new document.

#include "packages/dialogs/TemplateListDialog.h"

class TNewFileDialog : public TTemplateListDialog
{
    Q_OBJECT

public:
    explicit TNewFileDialog(QWidget *parent = nullptr);
    ~TNewFileDialog() override;

    static constexpr int HelpContextId = 10700;

    ComPtr<IDocTemplate> Result() const { return m_result; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void OnSelectionChanged() override;

private:
    ComPtr<IDocTemplate> m_result;
    bool m_bShown = false;
};

ComPtr<IDocTemplate> NewFileDialog(IVTApplication *app);
