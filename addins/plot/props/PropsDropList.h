#pragma once
// A drop-down list that refills itself before it opens (the lists of Y axes
// and channels follow the chart while the dialog is open).

#include <QComboBox>

#include <functional>

class TPropsDropList final : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    std::function<void()> BeforePopup;
    void showPopup() override
    {
        if (BeforePopup)
            BeforePopup();
        QComboBox::showPopup();
    }
};
