#pragma once
// A freshly started program: the control panel shown, the view window created by it, the generator at its start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "raster/random.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RandomSeed = 0;
        owned = std::make_unique<TControl_Panel>();
        Control_Panel = owned.get();
        Control_Panel->show();
        panel = Control_Panel;
        view = Draw3D;
    }

    void TearDown() override { owned.reset(); }

    // Gives the panel the keyboard focus, as clicking into it would.
    void ActivatePanel()
    {
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    }

    std::unique_ptr<TControl_Panel> owned;
    TControl_Panel* panel = nullptr;
    TDraw3DWindow* view = nullptr;
};
