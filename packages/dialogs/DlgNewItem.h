#pragma once

// The new-item dialog: a document type, a file name and a folder; OK creates
// the document, saves it under that name and adds the file to the project.

#include "packages/dialogs/TemplateListDialog.h"

class TzentEdit;

// The checks of OK in their order. The folder is created (one level) when
// it is missing; niFileExists asks the user, the others refuse.
enum TNewItemCheck { niOk, niSelectTemplate, niEnterName, niNameHasPath, niSelectLocation, niCannotCreateFolder, niFileExists };
TNewItemCheck CheckNewItem(bool typeSelected, const QString &name, const QString &location,
                           const QString &defaultExt, QString *fileName = nullptr);

class TNewItemDialog : public TTemplateListDialog
{
    Q_OBJECT

public:
    explicit TNewItemDialog(QWidget *parent = nullptr);
    ~TNewItemDialog() override;

    static constexpr int HelpContextId = 12100;

    ComPtr<IDispatch> Result() const { return m_result; }
    void accept() override;

    TzentLabel *NameLabel = nullptr;
    TzentEdit *NameEdit = nullptr;
    TzentLabel *LocationLabel = nullptr;
    TzentEdit *LocationEdit = nullptr;
    TzentButton *BrowseButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // False when the user must fix something (a message was shown).
    bool Validate(QString &fileName);
    void CreateItem(const QString &fileName);

    ComPtr<IDispatch> m_result;
    bool m_bShown = false;
};

// The project item of the new file; nothing without an open project.
ComPtr<IDispatch> AddNewItemDialog(IVTApplication *app);
