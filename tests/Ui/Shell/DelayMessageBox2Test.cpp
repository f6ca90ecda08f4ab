/*
 * Exercises CDelayMessageBox2, a message box whose title counts down the seconds left, and the
 * notice and balloon calls of QtUserInterface built on it. The tests call OnTimer by hand instead
 * of waiting for a real timer, so each call stands for one tick. Where MessageBox blocks in its
 * own event loop, a zero-delay single shot runs the ticks and clicks inside that loop. Boxes that
 * close themselves are deleted later, so tests flush deferred deletes before checking they are
 * gone.
 */
#include "Ui/Shell/DelayMessageBox2.h"
#include "Ui/Shell/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Collects only the visible top-level boxes of this class, which finds a box that a notice call
// created without returning it.
QList<CDelayMessageBox2*> OpenBoxes()
{
    QList<CDelayMessageBox2*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CDelayMessageBox2*>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

TEST(DelayMessageBox2Test, CountsDownOnceATickAndClosesItselfAtZero)
{
    // Show returns at once, unlike MessageBox, so the ticks below run from the test itself; the
    // QPointer turns null once the box deletes itself.
    QPointer<CDelayMessageBox2> box = new CDelayMessageBox2;
    box->Show(QStringLiteral("Fichero guardado."), 5, true, QMessageBox::Information);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->IsCounting());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("5 seconds remaining"));
    EXPECT_EQ(box->text(), QStringLiteral("Fichero guardado."));
    for (int left = 4; left >= 1; --left) {
        box->OnTimer();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("%1 seconds remaining").arg(left));
        EXPECT_TRUE(box->isVisible());
    }
    // The fifth tick from 5 reaches zero; with the closing flag set it hides the box and only
    // schedules its deletion, so the pointer is still valid here.
    box->OnTimer();
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("0 seconds remaining"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->IsCounting());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

TEST(DelayMessageBox2Test, WithoutClosingAtTheEndItStaysAtZero)
{
    CDelayMessageBox2 box;
    box.setWindowModality(Qt::NonModal);
    // MessageBox blocks in its own event loop, so the ticks and the click are queued to run inside
    // it.
    QTimer::singleShot(0, &box, [&box] {
        box.OnTimer();
        box.OnTimer();
        // A third tick from 2 still leaves the title at 0, so the count does not go below zero.
        box.OnTimer();
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("0 seconds remaining"));
        EXPECT_FALSE(box.IsCounting());
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(box.MessageBox(QStringLiteral("Texto"), 2, false, QMessageBox::Warning), QMessageBox::Ok);
}

TEST(DelayMessageBox2Test, ZeroSecondsClosesAtTheFirstTick)
{
    CDelayMessageBox2 box;
    // A count of 0 already shows zero before any tick, and the first tick then closes the box so
    // MessageBox returns.
    QTimer::singleShot(0, &box, [&box] {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("0 seconds remaining"));
        box.OnTimer();
    });
    box.MessageBox(QStringLiteral("Texto"), 0, true, QMessageBox::Information);
    EXPECT_FALSE(box.isVisible());
}

TEST(DelayMessageBox2Test, TheOperatorMayAnswerBeforeTheEnd)
{
    CDelayMessageBox2 box;
    QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::No)->click(); });
    EXPECT_EQ(
        box.MessageBox(QStringLiteral("¿Seguro?"), 5, true, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
        QMessageBox::No);
    // No tick ran before the answer, so the count is still the 5 it started at.
    EXPECT_EQ(box.SecondsLeft(), 5);
}

TEST(DelayMessageBox2Test, ATimedNoticeReturnsAtOnceAndCountsOnItsOwn)
{
    QtUserInterface ui;
    ui.ShowTimedNotice(QStringLiteral("Modem Inicializado Correctamente!!!"), 10, UserInterface::Icon::Information);
    const QList<CDelayMessageBox2*> boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1);
    CDelayMessageBox2* box = boxes[0];
    EXPECT_EQ(box->windowTitle(), QStringLiteral("10 seconds remaining"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    // Ten ticks from 10 reach zero, which closes the notice; the deferred delete then removes it
    // from the top-level list.
    for (int i = 0; i < 10; ++i)
        box->OnTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenBoxes().isEmpty());
}

TEST(DelayMessageBox2Test, APlainNoticeStaysUntilClosed)
{
    QtUserInterface ui;
    ui.ShowNotice(QStringLiteral("Aviso"), UserInterface::Icon::Error);
    QMessageBox* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text() == u"Aviso")
            shown = box;
    }
    ASSERT_NE(shown, nullptr);
    // The interface's Error icon is shown as the Critical box icon.
    EXPECT_EQ(shown->icon(), QMessageBox::Critical);
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DelayMessageBox2Test, BalloonsGoToTheGivenHandler)
{
    QtUserInterface ui;
    // Sent before any handler is set, this balloon reaches nobody, so only the later title is
    // recorded.
    ui.ShowBalloon(QStringLiteral("sin bandeja"), QString(), 1, 100);
    QStringList titles;
    ui.SetBalloonHandler([&titles](const QString& title, const QString&, int, int) { titles.append(title); });
    ui.ShowBalloon(QStringLiteral("Informe Recibido"), QStringLiteral("SIM: 1"), 1, 5000);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Informe Recibido")});
}

} // namespace
