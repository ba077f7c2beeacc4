#pragma once
// A freshly started program: the control panel shown, the view window created by it, the generator at its start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/control_panel.h"
#include "app/view_window.h"
#include "raster/random.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RandomSeed = 0;
        Control_Panel = new TControl_Panel;
        Control_Panel->show();
        panel = Control_Panel;
        view = Draw3D;
    }

    void TearDown() override
    {
        delete Control_Panel;
        delete Draw3D;
        Control_Panel = nullptr;
        Draw3D = nullptr;
    }

    // Gives the panel the keyboard focus, as clicking into it would.
    void ActivatePanel()
    {
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    }

    TControl_Panel* panel = nullptr;
    TDraw3DWindow* view = nullptr;
};
