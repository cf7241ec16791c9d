#include "tests/support/TextFit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

// The checker finds a cut caption of each kind and a control outside its
// box, and leaves alone what fits, what wraps and what is hidden.
TEST(TextFit, FindsCutCaptionsAndControlsOutsideTheirBox)
{
    QWidget top;
    top.resize(300, 100);
    const QString text = QStringLiteral("A caption much wider than twenty pixels");
    auto *button = new QPushButton(QStringLiteral("&") + text, &top);
    button->setGeometry(0, 0, 20, 20);
    auto *check = new QCheckBox(text, &top);
    check->setGeometry(0, 20, 20, 20);
    auto *label = new QLabel(text, &top);
    label->setGeometry(0, 40, 20, 20);
    auto *outside = new QPushButton(QStringLiteral("OK"), &top);
    outside->setGeometry(280, 70, 60, 20);
    auto *wrapped = new QLabel(text, &top);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(0, 60, 20, 40);
    auto *hidden = new QLabel(text, &top);
    hidden->setGeometry(0, 60, 20, 20);
    hidden->hide();
    auto *fits = new QPushButton(QStringLiteral("OK"), &top);
    fits->setGeometry(100, 0, fits->sizeHint().width(), 25);
    const QStringList found = TextFit::Clipped(top);
    ASSERT_EQ(found.size(), 4) << found.join('\n').toStdString();
    EXPECT_TRUE(found.filter(QStringLiteral("QPushButton \"") + text + QStringLiteral("\" is 20 px wide")).size() == 1)
        << found.join('\n').toStdString();   // the mnemonic mark is not measured
    EXPECT_EQ(found.filter(QStringLiteral("QCheckBox")).size(), 1);
    EXPECT_EQ(found.filter(QStringLiteral("QLabel")).size(), 1);
    EXPECT_EQ(found.filter(QStringLiteral("\"OK\" runs outside")).size(), 1);
}
