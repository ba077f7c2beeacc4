#pragma once
// What the view window and its mouse gestures ask of the control panel. The panel gives it to the view window it
// makes, so the view side knows the panel only through these, and neither reaches the other through a global.

#include <QString>

class QWidget;

#include <functional>
#include <string>

#include "app/panel/panel_texts.h"

struct TPanelLink {
    std::function<TPanelTexts()> Texts; // the edits' texts and the check box as they stand
    // A text a gesture made, shown in its edit with its start in sight, for the drawing that follows.
    std::function<void(PanelField, const std::string&)> ShowText;
    std::function<void()> Start;             // as Start pressed
    std::function<void()> StartForGesture;   // a drawing for a move of the mouse or the wheel
    std::function<void()> FitAndStart;       // Fit picture window
    std::function<void(bool on)> GraphStyle; // "Graph style" checked or not, before the picture is drawn again
    std::function<bool()> PreviewDrawn;      // the picture shown is a drag's coarser one, or will be
    std::function<bool()> DrawingRuns;       // a drawing or a fit runs, waits, or shows the box it ended with
    std::function<void()> OpenRecipe;        // Open recipe…: asks for a picture, and takes its recipe
    // A file dropped on Parent: a picture's recipe, else data.
    std::function<void(QWidget* parent, const QString& path)> OpenDroppedFile;
    // Open data…: the data file at Path, named by the user on Parent.
    std::function<void(QWidget* parent, const QString& path)> OpenDataFile;
    std::function<void()> ViewClosed;                  // the program ends, after the running drawing
    std::function<void(bool minimised)> ViewMinimised; // the panel follows the view window
};
