#pragma once
// A freshly started program: the control panel shown, the view window created by it, the generator at its start;
// and waiting for the drawings, which run on a thread of their own. The user's answers about files and the time
// the panel reads are the test's: the clock moves only by Clock.Step at each reading.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>
#include <utility>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "file_answers.h"

// A clock that moves by Step each time it is read, from a start of its own.
struct TestClock {
    std::chrono::steady_clock::time_point Now{};
    std::chrono::steady_clock::duration Step{};

    TPanelServices::TClock Reader()
    {
        return [this] { return std::exchange(Now, Now + Step); };
    }
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owned = std::make_unique<TControl_Panel>(TPanelServices{files.Questions(), clock.Reader()});
        panel = owned.get();
        panel->show();
        view = &panel->View();
    }

    void TearDown() override { owned.reset(); }

    // Waits, handling events as the program's loop would, until no drawing runs or waits and no box of theirs
    // is open: the drawings run on a thread of their own.
    void WaitForDrawings()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel->DrawingRuns(); }, DrawingTimeoutMs));
    }

    // Start pressed, and everything it draws drawn.
    void StartAndWait()
    {
        panel->Start_Button->click();
        WaitForDrawings();
    }

    // Waits for the running drawing to put finished rows on the screen.
    void WaitForRowsShown()
    {
        QSignalSpy rows(panel, &TControl_Panel::RowsShown);
        ASSERT_TRUE(rows.wait(DrawingTimeoutMs));
    }

    // Long enough for any drawing of the tests on a loaded machine; reached only when something is wrong.
    static constexpr int DrawingTimeoutMs = 60000;

    // Gives the panel the keyboard focus, as clicking into it would.
    void ActivatePanel()
    {
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    }

    FileAnswers files;
    TestClock clock;
    std::unique_ptr<TControl_Panel> owned;
    TControl_Panel* panel = nullptr;
    TDraw3DWindow* view = nullptr;
};
